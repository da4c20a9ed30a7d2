// launcher_pack: packs the launcher's data files into the ZIP archive "data.dat".
//
//   launcher_pack <output.zip> <file>...
//
// Each file becomes a deflated entry named by its file name alone (the launcher mounts the
// archive at "/data", so "font.fnt" is read as "/data/font.fnt"). Entries are sorted by name
// and carry a fixed time stamp, so the same files give the same archive. Every entry's DOS
// attribute byte has the archive bit (0x20) and not the folder bit (0x10): the launcher lists
// only entries marked that way as files.
#include <zip.h>
#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "tool_files.h"

namespace {

const uLong kAttributeArchive = 0x20;

int fail(const std::string& message) {
  std::fprintf(stderr, "launcher_pack: %s\n", message.c_str());
  return 1;
}

struct input_t {
  std::string name;
  std::string path;
};

std::string file_name(const std::string& path) {
  const size_t slash = path.find_last_of('/');
  return (slash == std::string::npos) ? path : path.substr(slash + 1);
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) {
    std::fprintf(stderr, "usage: launcher_pack <output.zip> <file>...\n");
    return 1;
  }
  std::vector<input_t> inputs;
  for (int i = 2; i < argc; ++i) inputs.push_back({file_name(argv[i]), argv[i]});
  std::sort(inputs.begin(), inputs.end(),
            [](const input_t& a, const input_t& b) { return a.name < b.name; });
  for (size_t i = 0; i < inputs.size(); ++i) {
    if (inputs[i].name.empty()) return fail("no file name in " + inputs[i].path);
    if (i > 0 && inputs[i].name == inputs[i - 1].name) {
      return fail("two inputs are named " + inputs[i].name);
    }
  }

  const std::string output = argv[1];
  zipFile zip = zipOpen64(output.c_str(), APPEND_STATUS_CREATE);
  if (!zip) return fail("cannot create " + output);
  bool ok = true;
  for (const input_t& in : inputs) {
    std::vector<uint8_t> bytes;
    if (!tool_read_file(in.path, bytes)) {
      fail("cannot read " + in.path);
      ok = false;
      break;
    }
    zip_fileinfo info;
    std::memset(&info, 0, sizeof info);
    info.tmz_date.tm_year = 2000;  // 2000-01-01 00:00:00 for every entry
    info.tmz_date.tm_mon = 0;
    info.tmz_date.tm_mday = 1;
    info.external_fa = kAttributeArchive;
    // Version made by 0 = MS-DOS: readers take the attributes as DOS attribute bits.
    if (zipOpenNewFileInZip4_64(zip, in.name.c_str(), &info, nullptr, 0, nullptr, 0, nullptr,
                                Z_DEFLATED, Z_BEST_COMPRESSION, 0, -MAX_WBITS, DEF_MEM_LEVEL,
                                Z_DEFAULT_STRATEGY, nullptr, 0, 0, 0, 0) != ZIP_OK) {
      fail("cannot add " + in.name);
      ok = false;
      break;
    }
    if (!bytes.empty() &&
        zipWriteInFileInZip(zip, bytes.data(), (unsigned)bytes.size()) != ZIP_OK) {
      fail("cannot write " + in.name);
      ok = false;
    }
    if (zipCloseFileInZip(zip) != ZIP_OK) ok = false;
    if (!ok) break;
  }
  if (zipClose(zip, nullptr) != ZIP_OK) ok = false;
  if (!ok) {
    std::remove(output.c_str());
    return fail("could not write " + output);
  }
  return 0;
}
