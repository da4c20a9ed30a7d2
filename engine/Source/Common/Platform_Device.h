#ifndef ZELMO_PLATFORM_DEVICE_H
#define ZELMO_PLATFORM_DEVICE_H

// A storage device, owned by the file system.
class Platform_Device {
 public:
  virtual ~Platform_Device() {}

  // A drive name such as "C:".
  virtual const char* GetName() = 0;
};

#endif
