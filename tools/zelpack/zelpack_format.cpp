// The archive format of zelpack: checks, layout, writing and listing (standard library only).
#include <algorithm>
#include <cstring>
#include <fstream>
#include <sstream>

#include "zelpack.h"

namespace zelpack {

namespace {

// The array also holds a terminating NUL, so the code uses the count 13 and not sizeof.
const char kMagic[] = "ZELMO_ARCHIVE";
// The magic and the version: the directory starts at byte 17.
const int64_t kHeaderSize = 13 + 4;

// Folds ASCII letters only, other bytes stay as they are. The result serves for comparison:
// "Idle.zlm" and "idle.ZLM" both become "IDLE.ZLM", while the archive keeps the names as given.
std::string fold_case(const std::string& text) {
  std::string folded = text;
  for (char& c : folded) {
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  }
  return folded;
}

// The flag, not an empty parent, marks the root, so a root with an empty name still gets a '/'
// before its children.
std::string join(const std::string& parent, const std::string& name, bool has_parent) {
  return has_parent ? parent + "/" + name : name;
}

// Child indices of a folder in byte order of their names, files and folders apart.
void sorted_children(const node_t& folder, std::vector<size_t>* files,
                     std::vector<size_t>* folders) {
  // Collects indices rather than nodes, so the tree itself keeps its order. The lists are appended
  // to and must arrive empty.
  for (size_t i = 0; i < folder.children.size(); i++) {
    (folder.children[i].is_folder ? folders : files)->push_back(i);
  }
  // std::string compares bytes as unsigned values, so "B" comes before "a". Names in a checked
  // folder are unique, so the unstable std::sort still has just one possible result.
  auto by_name = [&](size_t a, size_t b) {
    return folder.children[a].name < folder.children[b].name;
  };
  std::sort(files->begin(), files->end(), by_name);
  std::sort(folders->begin(), folders->end(), by_name);
}

// An empty source marks a file held in memory, whose size is that of bytes; its size field is then
// not used.
int64_t file_size(const node_t& file) {
  return file.source.empty() ? static_cast<int64_t>(file.bytes.size()) : file.size;
}

// where is the path of the parent folder, used only in the message. The first problem found is the
// one reported.
bool check_name(const node_t& node, const std::string& where, std::string* error) {
  const std::string& name = node.name;
  const char* problem = nullptr;
  if (name.empty()) {
    problem = "has an empty name";
  } else if (name == "." || name == "..") {
    problem = "is named \".\" or \"..\"";
  } else if (name.find('/') != std::string::npos) {
    problem = "has a name holding '/'";
  } else if (name.find('\\') != std::string::npos) {
    problem = "has a name holding '\\'";
  } else if (name.find('\0') != std::string::npos) {
    problem = "has a name holding a NUL byte";
  }
  // Quoting the name through c_str() cuts it at a NUL, so the message never holds one.
  if (problem) {
    *error = (node.is_folder ? "a folder in \"" : "a file in \"") + where + "\" " + problem +
             (name.empty() ? "" : ": \"" + std::string(name.c_str()) + "\"");
    return false;
  }
  return true;
}

// Checks a folder and everything below it, adding its directory records' bytes and its
// files' bytes.
bool check_folder(const node_t& folder, const std::string& path, int depth, int64_t* records,
                  int64_t* data, std::string* error) {
  // The root has depth 0, so folders may lie 64 levels below it; the 65th is refused.
  if (depth > kMaxDepth) {
    *error =
        "folders nest deeper than " + std::to_string(kMaxDepth) + " levels at \"" + path + "\"";
    return false;
  }
  if (static_cast<int64_t>(path.size()) > kMaxPathLength) {
    *error = "the path \"" + path.substr(0, 64) + "...\" is longer than " +
             std::to_string(kMaxPathLength) + " characters";
    return false;
  }
  *records += 4 + static_cast<int64_t>(folder.name.size()) + 4 + 4;
  std::vector<std::string> folded;
  for (const node_t& child : folder.children) {
    if (!check_name(child, path, error)) {
      return false;
    }
    // All names of a folder are gathered before any subfolder is entered, so a clash here is
    // reported before problems further down.
    folded.push_back(fold_case(child.name));
  }
  for (size_t i = 0; i < folded.size(); i++) {
    // Compares each pair, files and folders together, so a file "A" and a folder "a" clash too.
    // Identical names are caught as well.
    for (size_t k = i + 1; k < folded.size(); k++) {
      if (folded[i] == folded[k]) {
        *error = "\"" + path + "/" + folder.children[i].name + "\" and \"" + path + "/" +
                 folder.children[k].name + "\" differ only in letter case";
        return false;
      }
    }
  }
  for (const node_t& child : folder.children) {
    const std::string child_path = path + "/" + child.name;
    if (child.is_folder) {
      if (!check_folder(child, child_path, depth + 1, records, data, error)) {
        return false;
      }
      continue;
    }
    // Folders have their path length checked on entry to check_folder; a file gets no such call,
    // so it is checked here.
    if (static_cast<int64_t>(child_path.size()) > kMaxPathLength) {
      *error = "the path \"" + child_path.substr(0, 64) + "...\" is longer than " +
               std::to_string(kMaxPathLength) + " characters";
      return false;
    }
    const int64_t size = file_size(child);
    if (size < 0) {
      *error = "\"" + child_path + "\" has no size";
      return false;
    }
    *records += 4 + static_cast<int64_t>(child.name.size()) + 4 + 4;
    *data += size;
    // Stopping early returns true with a partial sum, which is already over the limit, so
    // check_tree refuses the tree. That is why its message says "or more".
    if (*records + *data > kMaxArchiveSize) {
      break;  // the total check below reports it
    }
  }
  return true;
}

// Writes the low byte first whatever the host's byte order: 258 becomes 02 01 00 00. Values must
// fit in 31 bits, which check_tree ensures by capping the whole archive.
void put_int(std::ostream& out, int64_t value) {
  const uint32_t v = static_cast<uint32_t>(value);
  const char bytes[4] = {static_cast<char>(v & 0xFF), static_cast<char>((v >> 8) & 0xFF),
                         static_cast<char>((v >> 16) & 0xFF), static_cast<char>((v >> 24) & 0xFF)};
  out.write(bytes, 4);
}

void put_name(std::ostream& out, const std::string& name) {
  put_int(out, static_cast<int64_t>(name.size()));
  out.write(name.data(), static_cast<std::streamsize>(name.size()));
}

// Writes a folder's record; next_offset walks the file bytes in record order, and order
// collects the files in that same order.
void put_folder(std::ostream& out, const node_t& folder, int64_t* next_offset,
                std::vector<const node_t*>* order) {
  std::vector<size_t> files;
  std::vector<size_t> folders;
  sorted_children(folder, &files, &folders);
  put_name(out, folder.name);
  put_int(out, static_cast<int64_t>(files.size()));
  for (size_t index : files) {
    const node_t& file = folder.children[index];
    put_name(out, file.name);
    put_int(out, *next_offset);
    put_int(out, file_size(file));
    *next_offset += file_size(file);
    // These pointers refer into the caller's tree, which must stay alive and unchanged until the
    // bytes are written.
    order->push_back(&file);
  }
  put_int(out, static_cast<int64_t>(folders.size()));
  // A folder's own files get their offsets before those of its subfolders; next_offset carries on
  // through the recursion.
  for (size_t index : folders) {
    put_folder(out, folder.children[index], next_offset, order);
  }
}

bool put_bytes(std::ostream& out, const node_t& file, std::string* error) {
  if (file.source.empty()) {
    out.write(reinterpret_cast<const char*>(file.bytes.data()),
              static_cast<std::streamsize>(file.bytes.size()));
    return true;
  }
  std::ifstream in(file.source, std::ios::binary);
  if (!in) {
    *error = "cannot read \"" + file.source + "\"";
    return false;
  }
  std::vector<char> chunk(1 << 16);
  int64_t left = file.size;
  while (left > 0) {
    const std::streamsize want =
        static_cast<std::streamsize>(std::min<int64_t>(left, static_cast<int64_t>(chunk.size())));
    in.read(chunk.data(), want);
    // A short read means the file shrank after it was measured. Going on would shift every later
    // file away from its recorded offset.
    if (in.gcount() != want) {
      *error = "\"" + file.source + "\" changed while it was packed";
      return false;
    }
    out.write(chunk.data(), want);
    left -= want;
  }
  // All measured bytes have been read, so one more means the file grew. A file measured as empty
  // skips the loop but is still checked here.
  if (in.peek() != std::char_traits<char>::eof()) {
    *error = "\"" + file.source + "\" changed while it was packed";
    return false;
  }
  return true;
}

// A bounded reader of an archive's bytes for the listing.
struct reader_t {
  // The bytes are borrowed, not copied. at moves only forward and stays within size, because each
  // read first compares its length with size - at.
  const uint8_t* data;
  int64_t size;
  int64_t at;
  std::string failure;

  // Keeps the first reason only, and returns false so that a caller can fail and return in one
  // statement.
  bool fail(const std::string& why) {
    if (failure.empty()) failure = why;
    return false;
  }
  bool get_int(int32_t* value) {
    if (size - at < 4) return fail("the archive is cut short");
    const uint32_t v = static_cast<uint32_t>(data[at]) | static_cast<uint32_t>(data[at + 1]) << 8 |
                       static_cast<uint32_t>(data[at + 2]) << 16 |
                       static_cast<uint32_t>(data[at + 3]) << 24;
    // Copies the bit pattern into the signed value: FF FF FF FF becomes -1, which the callers
    // refuse as a negative length, count or offset.
    std::memcpy(value, &v, 4);
    at += 4;
    return true;
  }
  bool get_name(std::string* name) {
    int32_t length = 0;
    if (!get_int(&length)) return false;
    if (length < 0 || length > size - at) return fail("a name passes the end of the archive");
    if (length > kMaxPathLength) return fail("a name is too long");
    name->assign(reinterpret_cast<const char*>(data + at), static_cast<size_t>(length));
    // Cuts the name at its first NUL, while at still moves by the full stored length so that the
    // next field is read from the right place.
    name->assign(name->c_str());
    at += length;
    return true;
  }
  bool get_count(int32_t* count) {
    if (!get_int(count)) return false;
    // The smallest record, file or folder, takes 12 bytes: an empty name's length and two
    // integers. A count of 1000 therefore needs 12000 bytes left, which keeps a false count from
    // driving a long loop.
    if (*count < 0 || static_cast<int64_t>(*count) * 12 > size - at) {
      return fail("a record count passes the end of the archive");
    }
    return true;
  }
  bool get_folder(const std::string& parent, bool has_parent, int depth,
                  std::vector<entry_t>* entries) {
    // Bounds the recursion, since the nesting comes from the archive's own bytes.
    if (depth > kMaxDepth) return fail("folders nest too deep");
    std::string name;
    if (!get_name(&name)) return false;
    const std::string path = join(parent, name, has_parent);
    if (static_cast<int64_t>(path.size()) > kMaxPathLength) return fail("a path is too long");
    // Added before its contents, so a folder comes ahead of everything inside it in the listing.
    entries->push_back(entry_t{path, true, 0, 0});
    int32_t files = 0;
    if (!get_count(&files)) return false;
    for (int32_t i = 0; i < files; i++) {
      std::string file;
      int32_t offset = 0;
      int32_t length = 0;
      if (!get_name(&file) || !get_int(&offset) || !get_int(&length)) return false;
      // The sum is taken in 64 bits, as two large int32_t values could overflow.
      if (offset < 0 || length < 0 || static_cast<int64_t>(offset) + length > size) {
        return fail("the bytes of \"" + path + "/" + file + "\" lie outside the archive");
      }
      const std::string file_path = path + "/" + file;
      if (static_cast<int64_t>(file_path.size()) > kMaxPathLength) {
        return fail("a path is too long");
      }
      entries->push_back(entry_t{file_path, false, offset, length});
    }
    int32_t folders = 0;
    // The subfolder count follows the file records, the order in which put_folder writes them.
    if (!get_count(&folders)) return false;
    for (int32_t i = 0; i < folders; i++) {
      if (!get_folder(path, true, depth + 1, entries)) return false;
    }
    return true;
  }
};

}  // namespace

// Leaves source empty, which is how file_size and put_bytes tell that the contents are in bytes.
node_t make_file(const std::string& name, const std::string& bytes) {
  node_t file;
  file.name = name;
  file.bytes.assign(bytes.begin(), bytes.end());
  file.size = static_cast<int64_t>(bytes.size());
  return file;
}

node_t make_folder(const std::string& name, std::vector<node_t> children) {
  node_t folder;
  folder.name = name;
  folder.is_folder = true;
  folder.children = std::move(children);
  return folder;
}

bool check_tree(const node_t& root, int64_t* archive_size, std::string* error) {
  if (!root.is_folder) {
    *error = "the root must be a folder";
    return false;
  }
  // The root has no parent path to name, so the general message is replaced with one of its own.
  if (!check_name(root, "", error)) {
    *error =
        "the root folder must have a name that is not empty, \".\" or \"..\" and holds no "
        "'/', '\\' or NUL";
    return false;
  }
  int64_t records = 0;
  int64_t data = 0;
  if (!check_folder(root, root.name, 0, &records, &data, error)) {
    return false;
  }
  // A root "data" holding an empty file "a.bin" takes 17 bytes of header, 4 + 4 + 4 + 4 = 16 for
  // the folder and 4 + 5 + 4 + 4 = 17 for the file: 50 in all.
  const int64_t total = kHeaderSize + records + data;
  if (total > kMaxArchiveSize) {
    *error = "the archive would be " + std::to_string(total) +
             " bytes or more; archives must stay below 2 GiB";
    return false;
  }
  *archive_size = total;
  return true;
}

bool write_archive(const node_t& root, std::ostream& out, std::string* error) {
  int64_t total = 0;
  if (!check_tree(root, &total, error)) {
    return false;
  }
  // The directory's size fixes the first file's offset: write it once to measure.
  std::ostringstream directory;
  // Offsets counted from 0 are wrong in this pass, but an integer takes 4 bytes whatever its
  // value, so the measured length is right.
  int64_t measured = 0;
  std::vector<const node_t*> order;
  put_folder(directory, root, &measured, &order);
  int64_t next_offset = kHeaderSize + static_cast<int64_t>(directory.str().size());
  // The measuring pass filled the list already; without clearing it each file would be written
  // twice.
  order.clear();
  out.write(kMagic, 13);
  put_int(out, 0);
  put_folder(out, root, &next_offset, &order);
  // Follows the order in which offsets were given out, so each file lands where its record says.
  for (const node_t* file : order) {
    if (!put_bytes(out, *file, error)) {
      return false;
    }
  }
  // A stream stays in its failed state, so one test covers all the writes above.
  if (!out) {
    *error = "writing the archive failed";
    return false;
  }
  return true;
}

bool write_archive(const node_t& root, std::vector<uint8_t>* out, std::string* error) {
  std::ostringstream stream;
  if (!write_archive(root, stream, error)) {
    return false;
  }
  // out is replaced only after success; a refused tree leaves its old contents.
  const std::string bytes = stream.str();
  out->assign(bytes.begin(), bytes.end());
  return true;
}

bool list_archive(const uint8_t* data, size_t size, std::vector<entry_t>* entries,
                  std::string* error) {
  entries->clear();
  if (size < static_cast<size_t>(kHeaderSize) || !data) {
    *error = "not an archive: too short";
    return false;
  }
  for (int i = 0; i < 13; i++) {
    char c = static_cast<char>(data[i]);
    // The magic is matched without regard to ASCII letter case, so a lower-case one is accepted.
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
    if (c != kMagic[i]) {
      *error = "not an archive: no \"ZELMO_ARCHIVE\" magic";
      return false;
    }
  }
  // Starts at 13, just past the magic, with the version next. The size is capped at INT32_MAX, the
  // largest offset a record can hold.
  reader_t reader{data, static_cast<int64_t>(std::min<size_t>(size, INT32_MAX)), 13, ""};
  int32_t version = -1;
  if (!reader.get_int(&version) || version != 0) {
    *error = "not an archive of version 0";
    return false;
  }
  if (!reader.get_folder("", false, 0, entries)) {
    *error = reader.failure;
    // Drops the entries gathered before the failure, so the caller never gets a partial listing.
    entries->clear();
    return false;
  }
  return true;
}

}  // namespace zelpack
