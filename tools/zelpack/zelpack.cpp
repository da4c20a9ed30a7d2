// The folder side of zelpack: reads a folder tree from disk and packs it into a file.
#include "zelpack.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <system_error>

namespace fs = std::filesystem;

namespace zelpack {

namespace {

// Walks depth first and appends children in whatever order the directory lists them; put_folder
// sorts them when the archive is written. After a failure the node may be partly filled.
bool read_children(const fs::path& folder, node_t* node, std::string* error) {
  std::error_code code;
  fs::directory_iterator it(folder, code);
  if (code) {
    *error = "cannot list \"" + folder.string() + "\": " + code.message();
    return false;
  }
  for (const fs::directory_entry& entry : it) {
    node_t child;
    child.name = entry.path().filename().string();
    // With an error code these queries return false instead of throwing, so an entry that cannot
    // be examined ends in the last branch. Links are followed: a link to a folder is read as a
    // folder.
    if (entry.is_directory(code)) {
      child.is_folder = true;
      if (!read_children(entry.path(), &child, error)) {
        return false;
      }
    } else if (entry.is_regular_file(code)) {
      // Only the path and size are kept; put_bytes reads the contents later and compares them with
      // this size.
      child.source = entry.path().string();
      const uintmax_t size = entry.file_size(code);
      if (code) {
        *error = "cannot measure \"" + child.source + "\": " + code.message();
        return false;
      }
      child.size =
          size > static_cast<uintmax_t>(INT64_MAX) ? INT64_MAX : static_cast<int64_t>(size);
    } else {
      *error = "\"" + entry.path().string() + "\" is neither a file nor a folder";
      return false;
    }
    node->children.push_back(std::move(child));
  }
  return true;
}

}  // namespace

bool read_folder(const std::string& path, node_t* root, std::string* error) {
  std::error_code code;
  if (!fs::is_directory(path, code)) {
    *error = "\"" + path + "\" is not a folder";
    return false;
  }
  fs::path folder = fs::path(path).lexically_normal();
  // A path with a trailing slash, such as "data/", has an empty filename; its parent path is
  // "data".
  if (folder.filename().empty()) {
    folder = folder.parent_path();
  }
  std::string name = folder.filename().string();
  if (name.empty() || name == "." || name == "..") {
    name = fs::absolute(folder, code).lexically_normal().filename().string();
  }
  *root = node_t();
  root->is_folder = true;
  root->name = name;
  return read_children(folder, root, error);
}

bool pack_folder(const std::string& folder, const std::string& output, std::string* error) {
  node_t root;
  if (!read_folder(folder, &root, error)) {
    return false;
  }
  int64_t size = 0;
  // write_archive checks the tree too, but doing it here refuses a bad tree before the temporary
  // file is created.
  if (!check_tree(root, &size, error)) {
    return false;
  }
  const std::string temporary = output + ".part";
  bool written = false;
  {
    std::ofstream out(temporary, std::ios::binary | std::ios::trunc);
    if (!out) {
      *error = "cannot write \"" + temporary + "\"";
      return false;
    }
    written = write_archive(root, out, error);
    // Closing flushes the last bytes, so the stream is tested again afterwards.
    out.close();
    if (written && !out) {
      *error = "writing \"" + temporary + "\" failed";
      written = false;
    }
  }
  std::error_code code;
  if (!written) {
    // The result of the removal is ignored, so the caller sees the message of the first failure.
    fs::remove(temporary, code);
    return false;
  }
  // The temporary file lies beside the output, and only a complete archive takes the place of an
  // older one.
  fs::rename(temporary, output, code);
  if (code) {
    *error = "cannot rename \"" + temporary + "\" to \"" + output + "\": " + code.message();
    fs::remove(temporary, code);
    return false;
  }
  return true;
}

}  // namespace zelpack
