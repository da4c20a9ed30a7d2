// The OBJ reader's implementation, compiled once for the whole program.
#define TINYOBJLOADER_IMPLEMENTATION
#include <tiny_obj_loader.h>
