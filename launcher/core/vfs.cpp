// Virtual file system over real folders (through the directory operations) and ZIP
// archives (through minizip's reader).
#include "vfs.h"

#include <limits.h>
#include <minizip/unzip.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <sys/stat.h>
#include <sys/types.h>

#include "string_pool.h"

/*
===============================================================================
  State
===============================================================================
*/

// DOS attribute bits in the low byte of an archive entry's external attributes.
static const unsigned kDosFolder = 0x10;
static const unsigned kDosArchive = 0x20;

// The one global state. Mounts are kept from oldest to newest, and lookups depend on that order.
// Mounts refer to path entries by index, so entries never move within the table: a released slot
// stays in place with refcount 0 until it is reused. A zeroed struct means the system is not
// created.
static struct {
  int created;
  string_pool_t pool;
  vfs_dir_ops_t ops;
  vfs_mount_t* mounts;
  int32_t mount_count;
  int32_t mount_capacity;
  vfs_path_t* paths;
  int32_t path_count;
  int32_t path_capacity;
  char dirname[VFS_DIRNAME_CAPACITY];
} s_vfs;

/*
===============================================================================
  Internal functions
===============================================================================
*/

// Grows a[capacity] of elements of `size` bytes to hold one more; capacity starts at
// `initial`. 0 when memory runs out.
static int grow_for_one(void** array, int32_t count, int32_t* capacity, int32_t initial,
                        size_t size) {
  // The null check matters as well as the count: if an earlier allocation failed, the array is
  // still null and the next call tries again.
  if (*array && count < *capacity) return 1;
  int32_t wanted = *array ? *capacity : 0;
  if (wanted < initial) wanted = initial;
  // Doubles until one more element fits: count 64 with capacity 64 gives 128. The check against
  // half of INT32_MAX keeps the doubling from overflowing.
  while (wanted <= count) {
    if (wanted > INT32_MAX / 2) return 0;
    wanted *= 2;
  }
  // On failure the old array and its capacity are left untouched, so the caller's elements stay
  // valid. On success the array may have moved, so pointers into it must be taken again.
  void* grown = realloc(*array, (size_t)wanted * size);
  if (!grown) return 0;
  *array = grown;
  *capacity = wanted;
  return 1;
}

// a + sep + b as a new text; sep only when both a and b are non-empty (when sep_always is
// 0) or whenever a is non-empty (sep_always 1). Null when memory runs out.
static char* join_path(const char* a, size_t a_len, const char* b, int sep_always) {
  // The caller frees the result. "mods" and "a.txt" give "mods/a.txt"; "mods" and "" give "mods",
  // or "mods/" with sep_always; an empty a gives b without a leading '/'.
  size_t b_len = strlen(b);
  int sep = a_len > 0 && (sep_always || b_len > 0);
  char* out = (char*)malloc(a_len + (size_t)sep + b_len + 1);
  if (!out) return NULL;
  memcpy(out, a, a_len);
  if (sep) out[a_len] = '/';
  memcpy(out + a_len + sep, b, b_len + 1);
  return out;
}

// Real-path query: 0 and the kind (0 regular file, 1 folder, 2 anything else) and size, or
// -1 when the path cannot be queried.
static int query_path(const char* path, int* kind, int64_t* size) {
#ifdef _WIN32
  struct _stat64 st;
  if (_stat64(path, &st) != 0) return -1;
#else
  struct stat st;
  // stat follows links, so a link to a folder counts as a folder; this is why scanning needs a
  // depth limit.
  if (stat(path, &st) != 0) return -1;
#endif
  if (S_ISREG(st.st_mode)) {
    *kind = 0;
  } else if (S_ISDIR(st.st_mode)) {
    *kind = 1;
  } else {
    *kind = 2;
  }
  *size = (int64_t)st.st_size;
  return 0;
}

// strlen as an int for the pool; texts of INT_MAX bytes or more give -1.
static int text_length(const char* text) {
  size_t length = strlen(text);
  return length < (size_t)INT_MAX ? (int)length : -1;
}

static const char* path_text(int32_t path_index) {
  return string_pool_cstr(&s_vfs.pool, s_vfs.paths[path_index].handle);
}

// The path-table entry holding this handle, or -1.
static int32_t find_path(uint64_t handle) {
  // Free slots keep their old handle, so the refcount has to be tested before the handle means
  // anything.
  for (int32_t i = 0; i < s_vfs.path_count; ++i) {
    if (s_vfs.paths[i].refcount > 0 && s_vfs.paths[i].handle == handle) return i;
  }
  return -1;
}

// Registers a virtual path (one more reference when it is there already). The index, or
// -1 when memory runs out.
static int32_t register_path(const char* text, size_t length, int is_file) {
  if (length > INT_MAX) return -1;
  uint64_t handle = string_pool_inject(&s_vfs.pool, text, (int)length);
  if (!handle) return -1;
  // A path listed by several mounts shares one entry and holds one reference per listing. An
  // existing entry keeps the is_file value of its first registration.
  int32_t found = find_path(handle);
  if (found >= 0) {
    s_vfs.paths[found].refcount += 1;
    string_pool_discard(&s_vfs.pool, handle);
    return found;
  }
  int32_t slot = -1;
  // Reuses a free slot before extending the table, so repeated mounting and dismounting does not
  // make it grow without need.
  for (int32_t i = s_vfs.path_count - 1; i >= 0; --i) {
    if (s_vfs.paths[i].refcount == 0) {
      slot = i;
      break;
    }
  }
  if (slot < 0) {
    if (!grow_for_one((void**)&s_vfs.paths, s_vfs.path_count, &s_vfs.path_capacity, 64,
                      sizeof(vfs_path_t))) {
      string_pool_discard(&s_vfs.pool, handle);
      return -1;
    }
    slot = s_vfs.path_count++;
  }
  // This reference belongs to the path entry, however many listings share it; release_path gives
  // it back when the last listing goes.
  string_pool_incref(&s_vfs.pool, handle);
  vfs_path_t* p = &s_vfs.paths[slot];
  p->handle = handle;
  p->parent = -1;
  p->refcount = 1;
  p->is_file = is_file;
  return slot;
}

// Drops one listing's reference. The slot is freed at zero, but path_count does not shrink,
// because other mounts hold indices into the table.
static void release_path(int32_t path_index) {
  vfs_path_t* p = &s_vfs.paths[path_index];
  if (p->refcount <= 0) return;
  p->refcount -= 1;
  if (p->refcount == 0) {
    string_pool_decref(&s_vfs.pool, p->handle);
    string_pool_discard(&s_vfs.pool, p->handle);
    p->parent = -1;
  }
}

static void release_handle(uint64_t handle) {
  if (string_pool_decref(&s_vfs.pool, handle) == 0) string_pool_discard(&s_vfs.pool, handle);
}

static int add_folder(vfs_mount_t* m, int32_t path_index) {
  if (!grow_for_one((void**)&m->folders, m->folder_count, &m->folder_capacity, 16, sizeof(int32_t)))
    return 0;
  m->folders[m->folder_count++] = path_index;
  return 1;
}

static int add_file(vfs_mount_t* m, int64_t size, int32_t index, uint64_t zip_pos,
                    int32_t path_index) {
  if (!grow_for_one((void**)&m->files, m->file_count, &m->file_capacity, 64,
                    sizeof(vfs_mount_file_t)))
    return 0;
  vfs_mount_file_t* f = &m->files[m->file_count++];
  // The narrowing is sound because both callers, scan_folder and list_archive, pass on sizes up to
  // INT_MAX and leave larger files out.
  f->size = (int32_t)size;
  f->index = index;
  f->path = path_index;
  f->zip_pos = zip_pos;
  return 1;
}

// Registers text as a folder or file of m; 0 when memory runs out (nothing is kept).
static int list_folder(vfs_mount_t* m, const char* text, size_t length) {
  int32_t p = register_path(text, length, 0);
  if (p < 0) return 0;
  // The path was registered before the mount had room for it, so a failed append must undo that
  // reference, or the entry would never become free.
  if (!add_folder(m, p)) {
    release_path(p);
    return 0;
  }
  return 1;
}

static int list_file(vfs_mount_t* m, const char* text, size_t length, int64_t size, int32_t index,
                     uint64_t zip_pos) {
  int32_t p = register_path(text, length, 1);
  if (p < 0) return 0;
  if (!add_file(m, size, index, zip_pos, p)) {
    release_path(p);
    return 0;
  }
  return 1;
}

// Gives back everything a mount holds. 0, or -4 when closing its archive failed.
static int free_mount(vfs_mount_t* m) {
  int result = VFS_OK;
  if (m->zip && unzClose((unzFile)m->zip) != UNZ_OK) result = VFS_ERR_CLOSE;
  m->zip = NULL;
  release_handle(m->mount_point);
  release_handle(m->path);
  // One release per listed entry matches the one reference that list_folder or list_file took for
  // it.
  for (int32_t i = 0; i < m->folder_count; ++i) release_path(m->folders[i]);
  for (int32_t i = 0; i < m->file_count; ++i) release_path(m->files[i].path);
  free(m->folders);
  free(m->files);
  memset(m, 0, sizeof *m);
  return result;
}

// Lists the real folder behind virtual folder `folder` (a text of the mount) and, in turn,
// its folders down to VFS_MAX_SCAN_DEPTH. Entries that cannot be queried or listed are left
// out.
static void scan_folder(vfs_mount_t* m, const char* folder, int depth) {
  const char* real_base = string_pool_cstr(&s_vfs.pool, m->path);
  // Cuts the mount point off the virtual path to get the part below the real folder: with "mods"
  // mounted at "/data", folder "/data/maps" leaves "/maps", then "maps", and the real path is
  // "mods/maps".
  const char* rest = folder + m->mount_point_length;
  if (*rest == '/') ++rest;
  char* real = join_path(real_base, strlen(real_base), rest, 0);
  if (!real) return;
  // The joined path is empty when the current folder itself is mounted with path "", and is then
  // opened as ".".
  void* dir = s_vfs.ops.open(real[0] ? real : ".");
  if (!dir) {
    free(real);
    return;
  }
  const size_t real_len = strlen(real);
  const size_t folder_len = strlen(folder);
  while (void* entry = s_vfs.ops.read(dir)) {
    const char* name = s_vfs.ops.entry_name(entry);
    // Following "." or ".." would list the same folder again or climb out of the mounted one.
    if (!name || !name[0] || strcmp(name, ".") == 0 || strcmp(name, "..") == 0) continue;
    const int kind = s_vfs.ops.entry_kind(entry);
    if (kind != 0 && kind != 1) continue;
    // The mount point is scanned at depth 0. A folder found at depth 15 is still listed and
    // scanned at depth 16, where files are listed but further folders are not.
    if (kind == 1 && depth >= VFS_MAX_SCAN_DEPTH) continue;
    char* child_real = join_path(real, real_len, name, 1);
    char* child_virtual = join_path(folder, folder_len, name, 1);
    int real_kind = 0;
    int64_t size = 0;
    if (child_real && child_virtual && query_path(child_real, &real_kind, &size) == 0) {
      if (kind == 0) {
        // The index -1 marks a file without an archive entry. The size is fixed here, and vfs_size
        // and vfs_load use this value later without querying the file again.
        if (size >= 0 && size <= INT_MAX)
          list_file(m, child_virtual, strlen(child_virtual), size, -1, 0);
      } else if (list_folder(m, child_virtual, strlen(child_virtual))) {
        // Recursion happens while this folder's directory handle is still open, so up to
        // VFS_MAX_SCAN_DEPTH + 1 handles can be open at once.
        scan_folder(m, child_virtual, depth + 1);
      }
    }
    free(child_real);
    free(child_virtual);
  }
  s_vfs.ops.close(dir);
  free(real);
}

// Lists the entries of an open archive. 0, or -3 when an entry's information cannot be read.
static int list_archive(vfs_mount_t* m) {
  unzFile zip = (unzFile)m->zip;
  const char* mount_point = string_pool_cstr(&s_vfs.pool, m->mount_point);
  const size_t mp_len = (size_t)m->mount_point_length;
  int err = unzGoToFirstFile(zip);
  while (err == UNZ_OK) {
    unz_file_info64 info;
    // The first query fetches the name's length, so that the buffer can be sized before the second
    // query reads the name itself.
    if (unzGetCurrentFileInfo64(zip, &info, NULL, 0, NULL, 0, NULL, 0) != UNZ_OK)
      return VFS_ERR_ENTRY_INFO;
    const size_t name_size = (size_t)info.size_filename;
    char* text = (char*)malloc(mp_len + 1 + name_size + 1);
    if (!text) return VFS_ERR_ENTRY_INFO;
    memcpy(text, mount_point, mp_len);
    text[mp_len] = '/';
    char* name = text + mp_len + 1;
    // The position is stored with the listed file so that load_from_archive can jump straight to
    // the entry instead of walking the archive.
    unz64_file_pos pos;
    if (unzGetCurrentFileInfo64(zip, &info, name, (uLong)name_size, NULL, 0, NULL, 0) != UNZ_OK ||
        unzGetFilePos64(zip, &pos) != UNZ_OK) {
      free(text);
      return VFS_ERR_ENTRY_INFO;
    }
    // The reader was given exactly name_size bytes and adds no terminator when the name fills the
    // buffer; the allocation has one spare byte for it.
    name[name_size] = '\0';
    // Measured with strlen, so a name holding a zero byte is cut there.
    size_t length = mp_len + 1 + strlen(name);

    const unsigned dos = (unsigned)(info.external_fa & 0xFFu);
    if ((dos & kDosArchive) && !(dos & kDosFolder)) {
      // Both values are stored as int32_t, so an entry beyond either limit is left out while the
      // rest of the archive is still listed.
      if (info.uncompressed_size <= (ZPOS64_T)INT_MAX && pos.num_of_file <= (ZPOS64_T)INT_MAX) {
        list_file(m, text, length, (int64_t)info.uncompressed_size, (int32_t)pos.num_of_file,
                  pos.pos_in_zip_directory);
      }
    } else if ((dos & kDosFolder) && !(dos & kDosArchive)) {
      // Dropping the slash makes "/data/maps/" match the text "/data/maps" that link_parent cuts
      // from "/data/maps/a.txt".
      if (text[length - 1] == '/') --length;  // folder names end with '/'
      list_folder(m, text, length);
    }
    free(text);
    err = unzGoToNextFile(zip);
  }
  // Reaching the end of the list is the normal way out of the loop; any other code means the
  // directory could not be walked to its end.
  return err == UNZ_END_OF_LIST_OF_FILE ? VFS_OK : VFS_ERR_ENTRY_INFO;
}

// Links every entry of m that has no parent yet to the path-table entry of its text up to
// its last '/', when there is one.
static void link_parent(int32_t path_index) {
  vfs_path_t* p = &s_vfs.paths[path_index];
  // An entry shared with an earlier mount may be linked already and keeps that link.
  if (p->parent != -1) return;
  const char* text = path_text(path_index);
  const char* slash = text ? strrchr(text, '/') : NULL;
  if (!slash) return;
  uint64_t handle = string_pool_inject(&s_vfs.pool, text, (int)(slash - text));
  if (!handle) return;
  // For "/data/maps/a.txt" the entry of "/data/maps" is looked up. An archive may hold a file
  // without an entry for its folder; the parent then stays -1.
  int32_t parent = find_path(handle);
  if (parent >= 0 && parent != path_index) {
    s_vfs.paths[path_index].parent = parent;
  } else {
    string_pool_discard(&s_vfs.pool, handle);
  }
}

static void link_parents(vfs_mount_t* m) {
  for (int32_t i = 0; i < m->folder_count; ++i) link_parent(m->folders[i]);
  for (int32_t i = 0; i < m->file_count; ++i) link_parent(m->files[i].path);
}

// Both handles must match, since one path can be mounted at several mount points. Among identical
// mounts the oldest is found.
static int find_mount(uint64_t mount_point, uint64_t path) {
  for (int32_t i = 0; i < s_vfs.mount_count; ++i) {
    if (s_vfs.mounts[i].mount_point == mount_point && s_vfs.mounts[i].path == path) return i;
  }
  return -1;
}

// The mount of a file handle whose index is in range, or null.
static const vfs_mount_t* mount_of_file(const vfs_file_t* file) {
  // The mount is searched again on each use rather than kept as a pointer, because mounts shift in
  // the array when one is removed.
  int i = find_mount(file->mount_point, file->mount_path);
  if (i < 0) return NULL;
  const vfs_mount_t* m = &s_vfs.mounts[i];
  if (file->index < 0 || file->index >= m->file_count) return NULL;
  return m;
}

static void remove_mount(int index, int* result) {
  *result = free_mount(&s_vfs.mounts[index]);
  // Closes the gap without changing the order, which vfs_find relies on: removing index 1 of 3
  // mounts moves one struct down.
  memmove(&s_vfs.mounts[index], &s_vfs.mounts[index + 1],
          (size_t)(s_vfs.mount_count - index - 1) * sizeof(vfs_mount_t));
  s_vfs.mount_count -= 1;
}

static int load_from_archive(void* buffer, const vfs_mount_t* m, const vfs_mount_file_t* f) {
  unzFile zip = (unzFile)m->zip;
  if (!zip) return VFS_ERR_READ;
  unz64_file_pos pos;
  pos.pos_in_zip_directory = f->zip_pos;
  pos.num_of_file = (ZPOS64_T)f->index;
  if (unzGoToFilePos64(zip, &pos) != UNZ_OK || unzOpenCurrentFile(zip) != UNZ_OK)
    return VFS_ERR_READ;
  int ok = 1;
  int32_t total = 0;
  while (ok && total < f->size) {
    // One call may give fewer bytes than asked for, hence the loop. Zero before the full size
    // means the entry ended early, and a negative value is a read error; both fail the load.
    int n = unzReadCurrentFile(zip, (char*)buffer + total, (unsigned)(f->size - total));
    if (n <= 0) {
      ok = 0;
    } else {
      total += n;
    }
  }
  // The entry must end exactly at its size; closing checks its CRC once all was read.
  char extra;
  if (ok && unzReadCurrentFile(zip, &extra, 1) != 0) ok = 0;
  // Runs after a failed read too, so that the entry does not stay open in the reader this mount
  // shares between loads.
  if (unzCloseCurrentFile(zip) != UNZ_OK) ok = 0;
  return ok ? VFS_OK : VFS_ERR_READ;
}

static int load_from_folder(void* buffer, const vfs_mount_t* m, const vfs_mount_file_t* f) {
  const char* base = string_pool_cstr(&s_vfs.pool, m->path);
  // Rebuilds the real path by the same cut as scan_folder: "/data/maps/a.txt" under "/data"
  // becomes "maps/a.txt" below the mounted folder.
  const char* rest = path_text(f->path) + m->mount_point_length;
  if (*rest == '/') ++rest;
  char* real = join_path(base, strlen(base), rest, 1);
  if (!real) return VFS_ERR_READ;
  FILE* file = fopen(real, "rb");
  free(real);
  if (!file) return VFS_ERR_READ;
  // An empty file skips the read, so the buffer may be null, but the file must still open. A file
  // that has become shorter since it was mounted gives VFS_ERR_READ.
  size_t got = f->size > 0 ? fread(buffer, 1, (size_t)f->size, file) : 0;
  fclose(file);
  return got == (size_t)f->size ? VFS_OK : VFS_ERR_READ;
}

/*
===============================================================================
  Public functions
===============================================================================
*/

void vfs_create(const vfs_dir_ops_t* dir_ops) {
  // A second creation dismounts everything from the first, so lookup results taken before it no
  // longer refer to a mount.
  if (s_vfs.created) vfs_destroy();
  memset(&s_vfs, 0, sizeof s_vfs);
  string_pool_config_t config = {0, 0, 32, 32, 256, 32, 4096, 16};
  string_pool_init(&s_vfs.pool, &config);
  if (dir_ops) s_vfs.ops = *dir_ops;
  // The results are not checked because a failure leaves the array null, and the grow calls made
  // while mounting try again and report it.
  grow_for_one((void**)&s_vfs.mounts, 0, &s_vfs.mount_capacity, 16, sizeof(vfs_mount_t));
  grow_for_one((void**)&s_vfs.paths, 0, &s_vfs.path_capacity, 64, sizeof(vfs_path_t));
  s_vfs.created = 1;
}

// The mounts go first, since releasing their paths still uses the path table and the pool.
void vfs_destroy(void) {
  int ignored;
  while (s_vfs.mount_count > 0) remove_mount(0, &ignored);
  free(s_vfs.mounts);
  free(s_vfs.paths);
  string_pool_term(&s_vfs.pool);
  memset(&s_vfs, 0, sizeof s_vfs);
}

int vfs_mount(const char* path, const char* mount_point) {
  if (!path) return VFS_ERR_NULL;
  if (!mount_point) return VFS_ERR_INVALID;
  // A colon is refused in the mount point but not in the real path; backslashes are refused in
  // both.
  if (strchr(path, '\\') || strchr(mount_point, ':') || strchr(mount_point, '\\'))
    return VFS_ERR_INVALID;
  const size_t path_len = strlen(path);
  const size_t mp_len = strlen(mount_point);
  // Refuses absolute paths and a trailing slash: "mods" is accepted, "/mods" and "mods/" are not.
  if (path[0] == '/' || (path_len > 1 && path[path_len - 1] == '/')) return VFS_ERR_INVALID;
  if (path_len > INT_MAX || mp_len > INT_MAX / 2) return VFS_ERR_INVALID;

  int kind = 0;
  int64_t size = 0;
  if (query_path(path_len ? path : ".", &kind, &size) != 0) return VFS_ERR_INVALID;
  if (kind == 1) {
    // Checked before anything is registered, so this refusal has nothing to undo.
    const vfs_dir_ops_t* ops = &s_vfs.ops;
    if (!ops->open || !ops->close || !ops->read || !ops->entry_name || !ops->entry_kind)
      return VFS_ERR_NO_DIR_OPS;
  } else if (kind != 0) {
    return VFS_ERR_INVALID;
  }

  // The mount is built in a local struct and appended at the very end, so a failed mount is never
  // seen by lookups.
  vfs_mount_t m;
  memset(&m, 0, sizeof m);
  // The numbering turns round here: query_path gives 1 for a folder, while a mount's kind is 0 for
  // a folder and 1 for an archive.
  m.kind = kind == 1 ? 0 : 1;
  m.mount_point_length = (int32_t)mp_len;
  m.mount_point = string_pool_inject(&s_vfs.pool, mount_point, (int)mp_len);
  string_pool_incref(&s_vfs.pool, m.mount_point);
  m.path = string_pool_inject(&s_vfs.pool, path, (int)path_len);
  string_pool_incref(&s_vfs.pool, m.path);
  // The mount point becomes the mount's first folder, which lets top-level entries find their
  // parent. Room in the mount array is secured here too, so the append at the end cannot fail.
  if (!m.mount_point || !m.path || !list_folder(&m, mount_point, mp_len) ||
      !grow_for_one((void**)&s_vfs.mounts, s_vfs.mount_count, &s_vfs.mount_capacity, 16,
                    sizeof(vfs_mount_t))) {
    free_mount(&m);
    return VFS_ERR_INVALID;
  }

  if (m.kind == 0) {
    scan_folder(&m, mount_point, 0);
  } else {
    // A file that does not open as an archive mounts with no entries.
    m.zip = (void*)unzOpen64(path);
    if (m.zip) {
      int result = list_archive(&m);
      if (result != VFS_OK) {
        free_mount(&m);
        return result;
      }
    }
  }
  // Linking waits until listing is complete, because a file may be listed before its folder.
  link_parents(&m);
  s_vfs.mounts[s_vfs.mount_count++] = m;
  return VFS_OK;
}

int vfs_dismount(const char* path, const char* mount_point) {
  if (!path) return VFS_ERR_NULL;
  if (!mount_point) return VFS_ERR_NO_MOUNT;
  uint64_t path_handle = string_pool_inject(&s_vfs.pool, path, text_length(path));
  uint64_t mp_handle = string_pool_inject(&s_vfs.pool, mount_point, text_length(mount_point));
  int index = (path_handle && mp_handle) ? find_mount(mp_handle, path_handle) : -1;
  int result = VFS_ERR_NO_MOUNT;
  if (index >= 0) remove_mount(index, &result);
  // The two handles are needed until the mount has been found and removed, so they are given back
  // last.
  string_pool_discard(&s_vfs.pool, path_handle);
  string_pool_discard(&s_vfs.pool, mp_handle);
  return result;
}

int vfs_find(vfs_file_t* result, const char* virtual_path) {
  if (!result || !virtual_path) return VFS_ERR_NULL;
  uint64_t handle = string_pool_inject(&s_vfs.pool, virtual_path, text_length(virtual_path));
  if (!handle) return VFS_ERR_NOT_FOUND;
  // Walking from the last mount to the first makes the newest one win: with "/data/a.txt" in
  // mounts 0 and 2, the result names mount 2.
  for (int32_t i = s_vfs.mount_count - 1; i >= 0; --i) {
    const vfs_mount_t* m = &s_vfs.mounts[i];
    for (int32_t j = 0; j < m->file_count; ++j) {
      // Interned texts have equal handles when they are equal, so no text is compared here.
      if (s_vfs.paths[m->files[j].path].handle == handle) {
        result->mount_point = m->mount_point;
        result->mount_path = m->path;
        result->index = j;
        return VFS_OK;
      }
    }
  }
  string_pool_discard(&s_vfs.pool, handle);
  return VFS_ERR_NOT_FOUND;
}

int vfs_size(const vfs_file_t* file) {
  if (!file) return VFS_ERR_NULL;
  const vfs_mount_t* m = mount_of_file(file);
  if (!m) return VFS_ERR_NO_MOUNT;
  return m->files[file->index].size;
}

int vfs_load(void* buffer, const vfs_file_t* file) {
  if (!file) return VFS_ERR_NULL;
  const vfs_mount_t* m = mount_of_file(file);
  if (!m) return VFS_ERR_NO_MOUNT;
  const vfs_mount_file_t* f = &m->files[file->index];
  // A null buffer is accepted for an empty file, since nothing is written to it.
  if (!buffer && f->size > 0) return VFS_ERR_NULL;
  return m->kind == 1 ? load_from_archive(buffer, m, f) : load_from_folder(buffer, m, f);
}

const char* vfs_dirname(const char* virtual_path) {
  // Cleared first, so that the early returns below answer "".
  s_vfs.dirname[0] = '\0';
  if (!virtual_path) return s_vfs.dirname;
  const char* slash = strrchr(virtual_path, '/');
  if (!slash) return s_vfs.dirname;
  // The slash is counted in: "/data/a.txt" has its last one at 5, so 6 bytes are copied and the
  // answer is "/data/". The longest answer is VFS_DIRNAME_CAPACITY - 1 bytes.
  size_t length = (size_t)(slash - virtual_path) + 1;
  if (length >= sizeof s_vfs.dirname) return s_vfs.dirname;
  memcpy(s_vfs.dirname, virtual_path, length);
  s_vfs.dirname[length] = '\0';
  return s_vfs.dirname;
}

/*
===============================================================================
  Views for tests
===============================================================================
*/

#include "vfs_internal.h"

int vfs_debug_path_slots(void) {
  // Counts free slots as well, which makes it the upper bound for the indices the two views below
  // accept.
  return s_vfs.path_count;
}

const char* vfs_debug_path_text(int index) {
  // A free slot still holds an old handle, so it must answer null instead of looking up that text.
  if (index < 0 || index >= s_vfs.path_count || s_vfs.paths[index].refcount <= 0) return NULL;
  return path_text(index);
}

int vfs_debug_path_is_file(int index) {
  if (index < 0 || index >= s_vfs.path_count || s_vfs.paths[index].refcount <= 0) return -1;
  return s_vfs.paths[index].is_file;
}

int vfs_debug_live_paths(void) {
  int live = 0;
  // Each comparison adds 1 for a slot in use and 0 for a free one.
  for (int32_t i = 0; i < s_vfs.path_count; ++i) live += s_vfs.paths[i].refcount > 0;
  return live;
}

int vfs_debug_pool_texts(void) {
  return s_vfs.pool.entry_count;
}
