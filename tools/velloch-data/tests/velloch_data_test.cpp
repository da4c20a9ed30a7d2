// The generated meshes and sounds, read back with the readers the game uses.
#include <gtest/gtest.h>
#include <tiny_obj_loader.h>

#include <cmath>
#include <sstream>

#include "VellochData.h"
#include "ofMain.h"

using namespace vellochdata;

namespace {

// attrib.vertices is a flat list of x, y, z floats; the faces in shapes refer to it by index.
struct Obj {
  tinyobj::attrib_t attrib;
  std::vector<tinyobj::shape_t> shapes;
};

Obj Parse(const std::string& text) {
  Obj obj;
  std::vector<tinyobj::material_t> materials;
  std::string warn, err;
  std::istringstream in(text);
  // EXPECT rather than ASSERT, because ASSERT needs a function that returns void and this one
  // returns the mesh.
  EXPECT_TRUE(tinyobj::LoadObj(&obj.attrib, &obj.shapes, &materials, &warn, &err, &in));
  EXPECT_EQ(warn + err, "");
  return obj;
}

// A failed ASSERT leaves only this helper; the calling test carries on.
void ExpectTrianglesOverValidVertices(const Obj& obj) {
  ASSERT_EQ(obj.shapes.size(), 1u);
  const auto& mesh = obj.shapes[0].mesh;
  for (unsigned char n : mesh.num_face_vertices) EXPECT_EQ(n, 3);
  int count = int(obj.attrib.vertices.size() / 3);
  // tinyobj turns the 1-based OBJ indices into 0-based ones, so the valid range is 0 to count - 1.
  for (const auto& index : mesh.indices) {
    ASSERT_GE(index.vertex_index, 0);
    ASSERT_LT(index.vertex_index, count);
  }
}

TEST(Meshes, TheSphereHasRadiusOneHalfAboutTheOrigin) {
  Obj obj = Parse(makeSphereObj(8, 12));
  ExpectTrianglesOverValidVertices(obj);
  const auto& v = obj.attrib.vertices;
  // Two poles and 7 inner rings of 12 vertices: 86 vertices, 258 floats.
  ASSERT_EQ(v.size(), 3u * (2 + 7 * 12));
  for (size_t i = 0; i < v.size(); i += 3) {
    EXPECT_NEAR(std::sqrt(v[i] * v[i] + v[i + 1] * v[i + 1] + v[i + 2] * v[i + 2]), 0.5, 1e-5);
  }
  // Every edge of a closed surface is shared by exactly two triangles.
  EXPECT_EQ(obj.shapes[0].mesh.indices.size(), 3u * 2 * 12 * 7);
}

TEST(Meshes, TheConePointsAlongPlusY) {
  Obj obj = Parse(makeConeObj(12));
  ExpectTrianglesOverValidVertices(obj);
  const auto& v = obj.attrib.vertices;
  // Both start beyond the cone's range of -0.5..0.5, so the first vertex replaces them.
  float top = -1, bottom = 1;
  for (size_t i = 0; i < v.size(); i += 3) {
    top = std::max(top, v[i + 1]);
    bottom = std::min(bottom, v[i + 1]);
    if (v[i + 1] > 0) {
      EXPECT_EQ(v[i], 0.0f);  // only the apex is up, on the axis
      EXPECT_EQ(v[i + 2], 0.0f);
    }
  }
  // Exact comparison works because 0.5 has an exact binary form.
  EXPECT_EQ(top, 0.5f);
  EXPECT_EQ(bottom, -0.5f);
}

struct Decoded {
  std::vector<float> samples;
  int channels = 0, rate = 0;
};

// Sends the samples through encodeWav and back through ofParseWav, so a wrong header field shows
// up in the result.
Decoded Decode(const Samples& s) {
  std::vector<uint8_t> bytes = encodeWav(s, kSampleRate);
  Decoded d;
  EXPECT_TRUE(ofParseWav(bytes.data(), bytes.size(), d.samples, d.channels, d.rate));
  return d;
}

// Returns 0 for an empty list, so a sound that decodes to nothing fails the loudness check.
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::fabs(v));
  return p;
}

TEST(Sounds, EverySoundReadsBackAsMonoWithSoundInIt) {
  const std::pair<const char*, Samples> sounds[] = {
      {"track", makeTrack(3.0)}, {"chord", makeChordLoop()},    {"respawn", makeRespawn()},
      {"click", makeClick()},    {"wall", makeWallTone(440.0)},
  };
  for (const auto& [name, samples] : sounds) {
    Decoded d = Decode(samples);
    EXPECT_EQ(d.channels, 1) << name;
    EXPECT_EQ(d.rate, kSampleRate) << name;
    EXPECT_EQ(d.samples.size(), samples.size()) << name;
    // The quietest maker, makeTrack, peaks at 0.25 and the others at 0.6 or 0.8, so 0.2 lies below
    // them all.
    EXPECT_GT(Peak(d.samples), 0.2f) << name;
  }
}

TEST(Sounds, TheTrackHasItsLengthAndStaysClearOfClippingAtVolumeThree) {
  Samples track = makeTrack(12.5);
  EXPECT_EQ(track.size(), size_t(12.5 * kSampleRate));
  // 0.25 * 3 is 0.75; the extra 0.01 leaves room for rounding.
  EXPECT_LE(Peak(track) * 3.0f, 0.76f);
  // It ends in silence: no click when it stops.
  EXPECT_LT(std::fabs(track.back()), 1e-3f);
}

TEST(Sounds, TheDroneLoopsWithoutASeam) {
  Samples loop = makeChordLoop();
  float largestStep = 0;
  for (size_t i = 1; i < loop.size(); ++i)
    largestStep = std::max(largestStep, std::fabs(loop[i] - loop[i - 1]));
  // On repeat, the last sample is followed by the first. That step must be no larger than the
  // largest one inside the loop.
  float seam = std::fabs(loop.front() - loop.back());
  EXPECT_LE(seam, largestStep);
}

TEST(Sounds, TheWallsSoundApart) {
  // Count zero crossings: each wall has its own pitch.
  auto crossings = [](const Samples& s) {
    int n = 0;
    // Adds 1 for each change of sign. The tones last equally long, so a higher pitch gives more
    // crossings.
    for (size_t i = 1; i < s.size(); ++i) n += (s[i - 1] < 0) != (s[i] < 0);
    return n;
  };
  int a = crossings(makeWallTone(440)), b = crossings(makeWallTone(550));
  int c = crossings(makeWallTone(660)), d = crossings(makeWallTone(880));
  EXPECT_LT(a, b);
  EXPECT_LT(b, c);
  EXPECT_LT(c, d);
}

}  // namespace
