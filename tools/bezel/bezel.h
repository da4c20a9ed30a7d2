// bezel: the screen bezel that the launcher's CRT picture shows over its curved image, and
// its run-length tables.
//
// The picture is 1024 x 1024: a shaded dark frame (grey plane) around a rounded screen
// opening that is transparent (alpha plane 0 inside, 255 on the frame, smoothed over about
// two pixels at the edge). The outermost pixels are grey 0, alpha 255.
//
// A table is a sequence of {count (1..255), value} byte pairs that covers a plane row by row.
// The launcher expects fixed table sizes, so the encoder splits runs until the table has
// exactly the number of pairs asked for.
#ifndef OSTRAVEL_TOOLS_BEZEL_BEZEL_H
#define OSTRAVEL_TOOLS_BEZEL_BEZEL_H

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

constexpr int kBezelSize = 1024;
constexpr size_t kBezelGreyPairs = 165834;
constexpr size_t kBezelAlphaPairs = 25086;

// Draws both planes, kBezelSize x kBezelSize bytes each, row by row.
void bezel_draw(std::vector<uint8_t>* grey, std::vector<uint8_t>* alpha);

// The fewest pairs that encode `plane`.
size_t bezel_min_pairs(const std::vector<uint8_t>& plane);

// Encodes `plane` into exactly `pairs` pairs (2 x pairs bytes). Fails with a reason when
// `pairs` is below bezel_min_pairs or above the number of pixels.
bool bezel_encode(const std::vector<uint8_t>& plane, size_t pairs, std::vector<uint8_t>* table,
                  std::string* error);

#endif
