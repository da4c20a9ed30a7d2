#ifndef ZELMO_PLATFORM_HEADLESS_DEVICE_H
#define ZELMO_PLATFORM_HEADLESS_DEVICE_H

#include <string>

#include "Platform_Device.h"

// A storage device of the headless file system, by name.
class Platform_Headless_Device : public Platform_Device {
 public:
  explicit Platform_Headless_Device(const std::string& name) : name(name) {}

  const char* GetName() override { return name.c_str(); }

 private:
  std::string name;
};

#endif
