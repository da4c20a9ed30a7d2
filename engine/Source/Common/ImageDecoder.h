#ifndef ZELMO_IMAGEDECODER_H
#define ZELMO_IMAGEDECODER_H

#include <cstdint>

// A reader of one foreign picture format, made by the ImageDecoderRegistry for one asset and
// deleted by whoever asked for it (Image does so once it holds the pixels).
//
// The reported width, height and cel count describe the whole decoded picture; ReadPixels
// fills exactly width x height x cel count ARGB values (alpha in bits 24-31, red 16-23, green
// 8-15, blue 0-7), the cels one after the other. A decoder that cannot read its file reports
// a size of 0 and writes nothing.
class ImageDecoder {
 public:
  virtual ~ImageDecoder() {}
  virtual int GetWidth() = 0;
  virtual int GetHeight() = 0;
  virtual int GetCelCount() = 0;
  // Seconds the cel stays on show; 0 where the format has no delays.
  virtual float GetCelDelay(int cel) = 0;
  virtual void ReadPixels(uint32_t* pixels) = 0;
};

#endif
