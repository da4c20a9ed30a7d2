#ifndef ZELMO_PLATFORMEVENTLISTENER_H
#define ZELMO_PLATFORMEVENTLISTENER_H

// Receiver of the platform's per-frame update and named events. A platform class carries it
// as its second base, adds itself with Platform::AddEventListener in its constructor and
// removes itself in its destructor. It has no virtual destructor: nobody deletes a listener
// through this base.
class PlatformEventListener {
 public:
  // Once per frame, before the window messages are pumped.
  virtual void OnUpdate() {}
  // A named event ("OnWmSize", "OnGainFocus", ...) with its event-specific data. Compare the
  // name without regard to case and ignore names you do not know.
  virtual void OnEvent(const char* eventName, void* data) {}

 protected:
  ~PlatformEventListener() {}
};

#endif
