// The two views of the attachment list: a short one with the file names and
// sizes, and a long one that also names each file's folder.
#pragma once

#include "platform/text_file.h"

namespace pelmo {

// " soubor", " soubory" or " souborů" for the count.
std::string FileCountNoun(std::size_t count);

std::string ShortAttachmentView(const Lines& attachments);
std::string LongAttachmentView(const Lines& attachments);

}  // namespace pelmo
