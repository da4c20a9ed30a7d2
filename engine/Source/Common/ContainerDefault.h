#ifndef ZELMO_CONTAINERDEFAULT_H
#define ZELMO_CONTAINERDEFAULT_H

// The one element per element type that Array and Bag give for an index out of range.
//
// It is static, so it outlives every engine service. While it is made or reset IsBeingMade
// is true, and a sprite constructed then joins no layer: the default element of a record
// holding sprites is never listed by a layer it could outlive.
class ContainerDefault {
 public:
  // Made by its default constructor on first use, reset to a default value on every call.
  template <class T>
  static T& Get() {
    Making making;
    static T element;
    element = T();
    return element;
  }

  static bool IsBeingMade() { return depth > 0; }

 private:
  struct Making {
    Making() { depth++; }
    ~Making() { depth--; }
  };

  static inline int depth = 0;
};

#endif
