// Virtual file system: the one global view through which the launcher reads its data.
//
// Real folders and ZIP archives are mounted at virtual paths ("/data"). A mount lists its
// files once, when it is mounted; a lookup searches the mounts from the newest to the
// oldest, so an archive mounted after a folder overrides the folder's files of the same
// path. Matching is exact and case-sensitive. Files are read whole into the caller's
// buffer. Virtual paths are interned in the system's string pool.
//
// Archive entries count as files only when the DOS attribute byte of their external
// attributes has 0x20 (archive) set and 0x10 (folder) clear, and as folders for the reverse;
// anything else is not listed. Files larger than INT_MAX bytes are never listed. A regular
// file that does not open as a ZIP archive mounts with no entries.
//
// Every operation returns 0 or one of the negative codes below; nothing is logged.
// vfs_create must come first and vfs_destroy last. Not thread safe.
#ifndef OSTRAVEL_VFS_H
#define OSTRAVEL_VFS_H

#include <stdint.h>

/*
===============================================================================
  Result codes
===============================================================================
*/

enum {
  VFS_OK = 0,
  VFS_ERR_INVALID = -1,     // mount: invalid path or mount point, not found, not a folder or file
  VFS_ERR_NO_MOUNT = -2,    // dismount: no such mount; size, load: the file's mount is gone
  VFS_ERR_ENTRY_INFO = -3,  // mount: an archive entry's information cannot be read
  VFS_ERR_CLOSE = -4,       // dismount: closing the archive failed (the mount is removed)
  VFS_ERR_READ = -5,        // load: cannot open or read the file whole, or bad archive entry
  VFS_ERR_NOT_FOUND = -6,   // find: no mounted file has this virtual path
  VFS_ERR_NULL = -8,        // a null path, result or argument
  VFS_ERR_NO_DIR_OPS = -9   // mount: a folder, but the directory operations are missing
};

// Deepest folder nesting a folder mount lists below its mount point. Links may make a real
// tree endless; folders deeper than this are left out.
enum { VFS_MAX_SCAN_DEPTH = 16 };

// Size of the buffer vfs_dirname answers in, terminator included.
enum { VFS_DIRNAME_CAPACITY = 260 };

/*
===============================================================================
  Types
===============================================================================
*/

// The directory operations the file system lists real folders with, copied at creation.
// open gives a directory handle or null; read gives the next entry or null at the end;
// entry_name gives the entry's zero-terminated file name; entry_kind gives 0 for a regular
// file, 1 for a folder and -1 for anything else.
typedef struct vfs_dir_ops_t {
  void* (*open)(const char* path);
  int (*close)(void* dir);
  void* (*read)(void* dir);
  const char* (*entry_name)(void* entry);
  int (*entry_kind)(void* entry);
} vfs_dir_ops_t;

// One listed file of a mount.
typedef struct vfs_mount_file_t {
  int32_t size;      // bytes
  int32_t index;     // entry number in the archive, -1 for a folder file
  int32_t path;      // path-table index
  uint64_t zip_pos;  // the archive reader's directory offset of the entry
} vfs_mount_file_t;

typedef struct vfs_mount_t {
  uint64_t mount_point;  // pool handle of the virtual path, one reference
  int32_t mount_point_length;
  uint64_t path;  // pool handle of the real path, one reference
  int32_t kind;   // 0 = folder, 1 = ZIP archive
  void* zip;      // the archive's open reader (null for a folder, or an unreadable archive)
  vfs_mount_file_t* files;
  int32_t file_count;
  int32_t file_capacity;
  int32_t* folders;  // path-table indices; the first is the mount point
  int32_t folder_count;
  int32_t folder_capacity;
} vfs_mount_t;

typedef struct vfs_path_t {
  uint64_t handle;   // pool handle of the virtual path
  int32_t parent;    // path-table index of the parent folder, -1 until linked
  int32_t refcount;  // 0 = free slot
  int32_t is_file;   // 1 file, 0 folder
} vfs_path_t;

// The result of a lookup. It names its mount by the two handles, so it stops working (-2)
// once that mount is gone.
typedef struct vfs_file_t {
  uint64_t mount_point;
  uint64_t mount_path;
  int32_t index;  // in that mount's files
} vfs_file_t;

/*
===============================================================================
  Public functions
===============================================================================
*/

// Starts the system with no mounts. dir_ops may be null (then folders cannot be mounted).
void vfs_create(const vfs_dir_ops_t* dir_ops);

// Dismounts everything and frees the system.
void vfs_destroy(void);

// Mounts the real folder or ZIP archive at path (relative, '/' separated, "" = the current
// folder) at the virtual mount_point. The same path may be mounted again as a separate
// mount. 0, -1, -3, -8 or -9.
int vfs_mount(const char* path, const char* mount_point);

// Removes the first mount of path at mount_point. 0, -2, -4 or -8.
int vfs_dismount(const char* path, const char* mount_point);

// Fills result for the file at virtual_path (newest mount first). 0, -6 or -8.
int vfs_find(vfs_file_t* result, const char* virtual_path);

// The file's size in bytes, or -2 when its mount is gone (-8 for null).
int vfs_size(const vfs_file_t* file);

// Reads the whole file into buffer, which must hold vfs_size(file) bytes. 0, -2, -5 or -8.
int vfs_load(void* buffer, const vfs_file_t* file);

// The text of virtual_path up to and including its last '/', or "" without one (also for
// null, or when it would not fit VFS_DIRNAME_CAPACITY). The answer lives in one buffer of
// the system, overwritten by the next call.
const char* vfs_dirname(const char* virtual_path);

#endif
