// Must fail to compile: "ł" is in code page 1250, the Greek "λ" is not.
#include "platform/cp_text.h"

int main() {
  using namespace pelmo;
  return static_cast<int>("łλ"_cp.size());
}
