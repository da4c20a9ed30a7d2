#ifndef ZELMO_PLATFORM_AUXILIARY_H
#define ZELMO_PLATFORM_AUXILIARY_H

// A further platform system for registry slots 7 and 8, which this engine's programs leave
// empty. The fatal and assertion reports call SetExclusiveMode(false) on the slot-8 object,
// so that whatever is put there leaves any exclusive display state before a box is shown.
class Platform_Auxiliary {
 public:
  virtual ~Platform_Auxiliary() {}

  virtual void SetExclusiveMode(bool on) = 0;
};

#endif
