#ifndef ZELMO_PLATFORM_HEADLESS_PATH_H
#define ZELMO_PLATFORM_HEADLESS_PATH_H

#include <string>

// The host's spelling of a path that the engine writes as for Windows, where '/' and '\'
// both separate and letter case does not matter. On other hosts '\' becomes '/', and a path
// that does not exist as written is looked up one component at a time without regard to case
// (the first match in name order wins); the components that match nothing are kept as
// written, so a file about to be made keeps its given name in its found folder. On Windows
// the path is passed on unchanged. A null path gives the empty text.
std::string Platform_Headless_HostPath(const char* path);

#endif
