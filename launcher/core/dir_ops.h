// Directory layer: a POSIX-style open / read / close enumeration of one real folder, whose
// entries carry a file name and a mode, and the five-operation table the virtual file
// system lists folders with.
//
// On Windows the layer is our own, over the Win32 file search; elsewhere it wraps the POSIX
// directory calls and fills the mode with stat (links are followed).
#ifndef OSTRAVEL_DIR_OPS_H
#define OSTRAVEL_DIR_OPS_H

#include <stdint.h>

#include "vfs.h"

enum { DIR_MODE_TYPE_MASK = 0xF000, DIR_MODE_FILE = 0x8000, DIR_MODE_FOLDER = 0x4000 };

// One entry; valid until the next dir_read or dir_close on its directory.
typedef struct dir_entry_t {
  char d_name[260];
  uint32_t d_mode;  // type bits as DIR_MODE_*: 0x8000 regular file, 0x4000 folder
} dir_entry_t;

typedef struct dir_t dir_t;

// Opens the folder at path for listing; null when it cannot be listed.
dir_t* dir_open(const char* path);

// The next entry ("." and ".." included, in the order the system gives), or null at the end.
// Names that do not fit d_name are skipped.
dir_entry_t* dir_read(dir_t* dir);

// Ends the listing and frees dir. 0 on success, -1 for null.
int dir_close(dir_t* dir);

// The entry's file name.
const char* dir_entry_name(void* entry);

// 0 when the entry's mode says regular file (0x8000), 1 for a folder (0x4000), -1 else.
int dir_entry_kind(void* entry);

// The table {open, close, read, entry name, entry kind} over this layer, for vfs_create.
const vfs_dir_ops_t* dir_ops_table(void);

#endif
