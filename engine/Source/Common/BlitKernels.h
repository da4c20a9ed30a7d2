#ifndef ZELMO_BLITKERNELS_H
#define ZELMO_BLITKERNELS_H

#include "BlitParameters.h"
#include "Transformation.h"

// The blitter kernels: one straight loop per kind and transformation, so that no per-pixel
// work decides on transformation, modulation or global alpha. Per pixel (s source colour,
// p source alpha, d target colour, m the record's colour, g its alpha):
//
//   CopyColor                     target = s
//   CopyColorModulated            target = ModulateColor (s, m)
//   BlendGlobal                   BlendColor (s, d, g)
//   BlendGlobalModulated          BlendColor (ModulateColor (s, m), d, g)
//   BlendAlphaMap                 BlendColor (s, d, p)
//   BlendAlphaMapModulated        BlendColor (ModulateColor (s, m), d, p)
//   BlendAlphaMapGlobal           BlendColor (s, d, (p * g) >> 8)
//   BlendAlphaMapGlobalModulated  BlendColor (ModulateColor (s, m), d, (p * g) >> 8)
//   DrawMask                      BlendColor (m, d, p)
//   DrawMaskGlobal                BlendColor (m, d, (p * g) >> 8)
//   MergeAlphaMap                 target alpha = max (target alpha, p)
//   MergeAlphaMapGlobal           target alpha = max (target alpha, (p * g) >> 8)
//   CopyAlphaMap                  target alpha = p
//
// and the four fill kinds, which read no source and ignore the transformation:
//
//   FillColor       target = m          BlendFillColor  BlendColor (m, d, g)
//   FillAlphaMap    target alpha = g    RaiseAlphaMap   target alpha = max (target alpha, g)
enum class BlitKernelKind {
  CopyColor,
  CopyColorModulated,
  BlendGlobal,
  BlendGlobalModulated,
  BlendAlphaMap,
  BlendAlphaMapModulated,
  BlendAlphaMapGlobal,
  BlendAlphaMapGlobalModulated,
  DrawMask,
  DrawMaskGlobal,
  MergeAlphaMap,
  MergeAlphaMapGlobal,
  CopyAlphaMap,
  FillColor,
  BlendFillColor,
  FillAlphaMap,
  RaiseAlphaMap,
};

typedef void (*BlitKernel)(const BlitParameters& parameters);

// The kernel of a kind under t; null for a transforming kind and a t outside 0-5. The fill
// kinds give the same kernel for every t.
BlitKernel GetBlitKernel(BlitKernelKind kind, Transformation t);

// What a blit draws once it is clipped: into the target's colour data (when present) the
// blend of the source's colour data and alpha map, with the modulation colour standing in
// for missing colour data and full opacity for a missing alpha map; into the target's alpha
// map (when present) the source's effective alpha, raised, never lowered. For a t outside
// 0-5 only the fills that stand for missing source arrays run.
void SelectBlitKernels(const BlitParameters& parameters, Transformation t);

// What a copy draws once it is clipped: the target's pixels are replaced, not blended. Colour
// is copied (modulated unless the colour is 0xFFFF), the alpha map copied; a source without
// colour data writes the record's colour, one without alpha map writes alpha 255.
void SelectCopyKernels(const BlitParameters& parameters, Transformation t);

#endif
