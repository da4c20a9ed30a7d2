// Views into the file system's tables for tests and the fuzz driver; the launcher never
// needs them.
#ifndef OSTRAVEL_VFS_INTERNAL_H
#define OSTRAVEL_VFS_INTERNAL_H

// Slots of the path table (free ones included).
int vfs_debug_path_slots(void);

// The virtual path of a path-table slot, or null for a free slot or an index out of range.
const char* vfs_debug_path_text(int index);

// Whether the path-table slot holds a file (1), a folder (0), or is free (-1).
int vfs_debug_path_is_file(int index);

// Path-table slots in use, and texts stored in the string pool.
int vfs_debug_live_paths(void);
int vfs_debug_pool_texts(void);

#endif
