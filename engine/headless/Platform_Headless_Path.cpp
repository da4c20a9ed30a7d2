/*
 * Turns a path written for Windows into one that opens on a host with case-sensitive names. A path
 * that exists after its separators are changed is returned at once; otherwise it is rebuilt from
 * left to right, and a folder is listed only when a component is not there as spelled.
 */
#include "Platform_Headless_Path.h"

#include <filesystem>
#include <system_error>

namespace {

#ifndef _WIN32
// Folds only the letters A to Z; other bytes, such as those of accented letters in UTF-8, must be
// equal.
bool SameIgnoringCase(const std::string& a, const std::string& b) {
  if (a.size() != b.size()) {
    return false;
  }
  for (size_t i = 0; i < a.size(); i++) {
    char x = a[i];
    char y = b[i];
    if (x >= 'A' && x <= 'Z') x = static_cast<char>(x - 'A' + 'a');
    if (y >= 'A' && y <= 'Z') y = static_cast<char>(y - 'A' + 'a');
    if (x != y) {
      return false;
    }
  }
  return true;
}

// Looks at the entry itself and not at a link's target, so a dangling link counts as existing. A
// status that cannot be read counts as missing.
bool Exists(const std::string& path) {
  std::error_code error;
  return std::filesystem::exists(std::filesystem::symlink_status(path, error));
}

// The name of the entry of folder that equals name without regard to case, the smallest
// in byte order when several do; empty when none does.
std::string FindIgnoringCase(const std::string& folder, const std::string& name) {
  std::error_code error;
  std::filesystem::directory_iterator entries(folder.empty() ? "." : folder, error);
  std::string found;
  for (; !error && entries != std::filesystem::directory_iterator(); entries.increment(error)) {
    const std::string candidate = entries->path().filename().string();
    if (SameIgnoringCase(candidate, name) && (found.empty() || candidate < found)) {
      found = candidate;
    }
  }
  return found;
}
#endif

}  // namespace

std::string Platform_Headless_HostPath(const char* path) {
  if (!path) {
    return std::string();
  }
  std::string text(path);
#ifdef _WIN32
  return text;
#else
  for (char& c : text) {
    if (c == '\\') {
      c = '/';
    }
  }
  if (text.empty() || Exists(text)) {
    return text;
  }
  std::string resolved = text[0] == '/' ? "/" : "";
  size_t start = text[0] == '/' ? 1 : 0;
  bool matching = true;
  // resolved is empty or ends in '/' whenever a component is looked up, so the two can simply be
  // joined. With a folder data/gfx on disk, "Data\Gfx\new.bin" becomes "data/gfx/new.bin". The <=
  // lets a trailing '/' end with one empty component, which adds nothing.
  while (start <= text.size()) {
    size_t end = text.find('/', start);
    if (end == std::string::npos) {
      end = text.size();
    }
    const std::string part = text.substr(start, end - start);
    std::string chosen = part;
    if (matching && !part.empty() && part != "." && part != "..") {
      if (!Exists(resolved + part)) {
        const std::string found = FindIgnoringCase(resolved, part);
        if (found.empty()) {
          matching = false;  // nothing below a missing folder can exist
        } else {
          chosen = found;
        }
      }
    }
    resolved += chosen;
    if (end < text.size()) {
      resolved += '/';
    }
    start = end + 1;
  }
  return resolved;
#endif
}
