// The Windows side of the runner's exchange: a request is "run N" (N the
// size of the input) or "serve" on a line, each argument ended by a NUL
// byte and one more NUL byte (an argument may hold line breaks: a script);
// then, for "run", the input. "run" is answered with
// "EXIT code OUT n ERR m" and CR LF and the two outputs; "serve" with what the
// program writes, for as long as the connection stays, which ends it.
#include <windows.h>

#include <cstdlib>
#include <sstream>

#include "net/block_socket.h"
#include "tests/support/linux_side.h"

namespace pelmo::testing {
namespace {

constexpr int kAnswerLimitMs = 120000;

std::unique_ptr<TTcpSocket> ConnectToRunner() {
  const char* port = std::getenv("PELMO_LINUX_SIDE");
  if (port == nullptr) return nullptr;
  auto socket = std::make_unique<TTcpSocket>();
  socket->ConnectTo("127.0.0.1", port);
  return socket->LastErrorCode() == 0 ? std::move(socket) : nullptr;
}

bool IsWindowsPath(const std::string& text) {
  return text.size() >= 3 && std::isalpha(static_cast<unsigned char>(text[0])) && text[1] == ':' &&
         (text[2] == '\\' || text[2] == '/');
}

std::string Request(const std::string& mode, const std::vector<std::string>& arguments) {
  std::string request = mode + "\n";
  for (const auto& argument : arguments)
    request += (IsWindowsPath(argument) ? LinuxPath(argument) : argument) + '\0';
  return request + '\0';
}

// Exactly count bytes, or what came before the stream ended.
std::string ReceiveExactly(TTcpSocket& socket, std::size_t count) {
  std::string bytes;
  while (bytes.size() < count) {
    const std::string chunk = socket.ReceiveChunk(kAnswerLimitMs);
    if (socket.LastErrorCode() != 0) break;
    bytes += chunk;
  }
  return bytes;
}

}  // namespace

// Wine's own call gives the Linux name of a Windows path.
std::string LinuxPath(const std::filesystem::path& path) {
  using UnixName = char*(CDECL*)(const wchar_t*);
  const auto unixName =
      reinterpret_cast<UnixName>(GetProcAddress(GetModuleHandleW(L"kernel32.dll"), "wine_get_unix_file_name"));
  if (unixName == nullptr) return path.string();
  char* name = unixName(std::filesystem::absolute(path).c_str());
  if (name == nullptr) return path.string();
  std::string result(name);
  HeapFree(GetProcessHeap(), 0, name);
  return result;
}

ProcessResult RunLinuxProgram(const std::vector<std::string>& arguments, std::string_view input) {
  ProcessResult result;
  const auto socket = ConnectToRunner();
  if (!socket) return result;
  socket->SendText(Request("run " + std::to_string(input.size()), arguments));
  socket->SendText(input);
  std::istringstream header(socket->ReceiveLine(kAnswerLimitMs));
  std::string exit, out, err;
  std::size_t outSize = 0, errSize = 0;
  if (!(header >> exit >> result.exitCode >> out >> outSize >> err >> errSize) || exit != "EXIT") return result;
  result.started = result.exitCode != 127;
  const std::string outputs = ReceiveExactly(*socket, outSize + errSize);
  result.output = outputs.substr(0, outSize);
  result.errors = outputs.substr(std::min(outputs.size(), outSize));
  return result;
}

struct LinuxServer::Running {
  std::unique_ptr<TTcpSocket> socket;
};

LinuxServer::LinuxServer() : running_(std::make_unique<Running>()) {}

// Our end of the connection going is the runner's sign to end the server.
LinuxServer::~LinuxServer() = default;

std::string LinuxServer::Start(const std::vector<std::string>& arguments, const std::filesystem::path& log,
                               int limitMs) {
  running_->socket = ConnectToRunner();
  if (!running_->socket) return {};
  std::vector<std::string> request = {LinuxPath(log)};
  request.insert(request.end(), arguments.begin(), arguments.end());
  // The program's first line ends with a bare LF.
  running_->socket->ConvertLineEnd = true;
  running_->socket->SendText(Request("serve", request));
  const std::string line = running_->socket->ReceiveLine(limitMs);
  return line.empty() ? line : line + "\n";
}

}  // namespace pelmo::testing
