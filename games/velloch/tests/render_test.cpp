// The game screen's GL set-up and frame, as the headless recorder sees them, and the red
// cover of a failed shader build.
#include "Render.h"

#include "Matrix.h"
#include "game_fixture.h"
#include "ofGL.h"

using namespace velloch;

namespace {

// Set-up and single frames outside the run loop, with the recorder configured.
class RenderTest : public GameTest {
 protected:
  // Brings up the graphics without the run loop and returns what the set-up printed. The reset
  // comes first because one test may call this several times. setMemPtr() must run before g_state
  // is used, and the meshes must be loaded before setupGraphics(), which builds the buffers from
  // them. The data paths are relative to the scratch folder that the base fixture made current.
  std::string SetUpGraphics(const ofHeadlessConfig& config = ofHeadlessConfig()) {
    resetFileLevelValues();
    ofHeadlessConfigure(config);
    testing::internal::CaptureStdout();
    setMemPtr();
    loadMesh(g_balloonMesh, "data/sphere.obj");
    loadMesh(g_bulletMesh, "data/cone.obj");
    setupGraphics();
    g_state->mode = kModeGame;
    return testing::internal::GetCapturedStdout();
  }
  // The draws of one more frame.
  std::vector<ofHeadlessDraw> DrawFrame() {
    // The recorder's list also holds earlier draws, so this frame's are those past the old size.
    size_t before = ofHeadlessDraws().size();
    drawGame();
    const std::vector<ofHeadlessDraw>& all = ofHeadlessDraws();
    return std::vector<ofHeadlessDraw>(all.begin() + std::ptrdiff_t(before), all.end());
  }
};

TEST_F(RenderTest, SetUpFindsEveryUniformAndReportsNothing) {
  std::string log = SetUpGraphics();
  EXPECT_TRUE(g_shaderOk);
  EXPECT_EQ(log.find("u: "), std::string::npos);
  for (GLint location : g_uniforms) EXPECT_NE(location, -1);
  EXPECT_GT(g_balloonIndexCount, 0);
  // Three indices make a triangle, so a remainder would mean a broken index buffer.
  EXPECT_EQ(g_balloonIndexCount % 3, 0);
  EXPECT_GT(g_bulletIndexCount, 0);
  // The handles in their order: (c, 1), (c, 0), (0, c), (1, c).
  EXPECT_EQ(g_handles[0][0], 0.0625f);
  EXPECT_EQ(g_handles[0][1], 1.0f);
  // Handle l is point l % 4 of group l / 4, with c = 0.0625 + 0.125 x (l / 4). Handle 6 is point 2
  // of group 1, so (0, 0.1875); handle 31 is point 3 of group 7, so (1, 0.9375).
  EXPECT_EQ(g_handles[6][0], 0.0f);
  EXPECT_EQ(g_handles[6][1], 0.1875f);
  EXPECT_EQ(g_handles[31][0], 1.0f);
  EXPECT_EQ(g_handles[31][1], 0.9375f);
}

TEST_F(RenderTest, BuildFailuresPrintTheirLogAndClearTheFlag) {
  struct Case {
    const char* name;
    ofHeadlessConfig config;
    std::string expected;
  };
  // One case for each stage that can fail, told apart by the prefix of its log line.
  std::vector<Case> cases(4);
  cases[0] = {"vertex", {}, "vs: 0:3(1): error: syntax\n"};
  cases[0].config.vertexShaderLog = "0:3(1): error: syntax";
  cases[1] = {"fragment", {}, "fs: bad fragment\n"};
  cases[1].config.fragmentShaderLog = "bad fragment";
  cases[2] = {"link", {}, "p: link failed\n"};
  cases[2].config.programLog = "link failed";
  cases[3] = {"uniform", {}, "u: u_fogColor\n"};
  // The recorder takes the bare name, while the printed line has u_ in front of it.
  cases[3].config.missingUniform = "fogColor";
  for (const Case& c : cases) {
    std::string log = SetUpGraphics(c.config);
    EXPECT_NE(log.find(c.expected), std::string::npos) << c.name << ": " << log;
    EXPECT_FALSE(g_shaderOk) << c.name;
  }
}

TEST_F(RenderTest, ALongInfoLogIsCutToTheBufferAndTerminated) {
  ofHeadlessConfig config;
  config.vertexShaderLog = std::string(3000, 'x');
  std::string log = SetUpGraphics(config);
  // The buffer keeps kInfoLogSize - 1 characters and the terminator. A run of kInfoLogSize x's,
  // checked next, would mean the cut came too late.
  EXPECT_NE(log.find("vs: " + std::string(kInfoLogSize - 1, 'x') + "\n"), std::string::npos);
  EXPECT_EQ(log.find(std::string(kInfoLogSize, 'x')), std::string::npos);
}

TEST_F(RenderTest, AFailedBuildCoversEveryFrameInRed) {
  // The title lasts 378 frames, or 6.3 seconds, so this track leaves about 0.2 seconds of game and
  // the run still shows title, game and end screen.
  SetTrack(6.5);
  ofHeadlessConfig config;
  config.fragmentShaderLog = "no";
  std::vector<uint32_t> centre;
  config.afterFrame = [&centre](uint64_t) { centre.push_back(ofHeadlessPixel(300, 300)); };
  GameRun run = Run({}, config);
  EXPECT_EQ(run.status, 0);
  ASSERT_FALSE(centre.empty());
  // Red sits in the lowest byte and alpha in the highest, so this is opaque red.
  for (uint32_t pixel : centre) ASSERT_EQ(pixel, 0xFF0000FFu);
}

TEST_F(RenderTest, AFrameDrawsEachObjectOnceAndRestoresTheProgram) {
  SetUpGraphics();
  // An arbitrary program number that stands for the caller's: the frame binds g_program for its
  // draws and must put 77 back afterwards.
  glUseProgram(77);
  std::vector<ofHeadlessDraw> draws = DrawFrame();
  ASSERT_EQ(draws.size(), 2u);
  EXPECT_EQ(draws[0].mode, GLenum(GL_LINES));
  EXPECT_EQ(draws[0].count, 36);
  EXPECT_EQ(draws[0].program, g_program);
  EXPECT_EQ(draws[1].mode, GLenum(GL_POINTS));
  EXPECT_EQ(draws[1].count, 32);
  EXPECT_EQ(draws[1].color[0], 1.0f);
  EXPECT_EQ(draws[1].color[2], 0.0f);
  EXPECT_EQ(ofHeadlessCurrentProgram(), 77u);

  // Gaps between the active slots show that inactive ones are skipped. The draws then come by
  // kind: movers at 2 to 4, balloons at 5 and 6, the bullet at 7.
  for (int k : {1, 4, 6}) g_state->movers[k].active = 1;
  g_state->balloons[3].active = g_state->balloons[50].active = 1;
  g_state->bullets[9].active = 1;
  draws = DrawFrame();
  ASSERT_EQ(draws.size(), 2u + 3u + 2u + 1u);
  for (int i = 2; i < 5; ++i) EXPECT_EQ(draws[size_t(i)].count, 3);
  for (int i = 5; i < 7; ++i) {
    EXPECT_TRUE(draws[size_t(i)].indexed);
    EXPECT_EQ(draws[size_t(i)].count, g_balloonIndexCount);
    EXPECT_EQ(draws[size_t(i)].polygonMode, GLenum(GL_LINE));
    EXPECT_EQ(draws[size_t(i)].color[1], 0.0f);  // magenta
  }
  EXPECT_EQ(draws[7].count, g_bulletIndexCount);
  EXPECT_EQ(draws[7].color[0], 0.0f);  // cyan
  EXPECT_EQ(ofHeadlessCurrentProgram(), 77u);
}

TEST_F(RenderTest, TheEighthMoverMakesTheWholeSetSpin) {
  SetUpGraphics();
  g_state->t = 10.0f;
  for (int k = 0; k < 7; ++k) {
    Mover& m = g_state->movers[k];
    m.active = 1;
    m.x = 0.25f;
    m.y = 0.5f;
    m.direction = kTowardMinusX;
  }
  float grid[16], expected[16];
  gridModel(grid);
  matTranslate(expected, grid, 0.25f, 0.5f, 0.0f);
  // A quarter turn about z takes +y to -x, so this is the heading for kTowardMinusX.
  matRotateZ(expected, expected, 1.570795f);
  matScale(expected, expected, 0.125f, 0.125f, 0.125f);
  std::vector<ofHeadlessDraw> draws = DrawFrame();
  ASSERT_EQ(draws.size(), 9u);
  // Draws 0 and 1 are the grid and the handles, so mover k is draw 2 + k.
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(draws[4].model[i], expected[i], 1e-4f) << i;  // mover 2

  // Only slot 7 changes, yet mover 2's matrix must change too, because the spin depends on the
  // whole set being active.
  g_state->movers[7].active = 1;
  draws = DrawFrame();
  ASSERT_EQ(draws.size(), 10u);
  matTranslate(expected, grid, 0.25f, 0.5f, 0.0f);
  matRotateZ(expected, expected, 1.570795f);
  // Placed between heading and scale, the spin turns the mover about its own direction of travel.
  // At t = 10 the angle is -20 radians.
  matRotateY(expected, expected, -(2.0f * 10.0f));
  matScale(expected, expected, 0.125f, 0.125f, 0.125f);
  for (int i = 0; i < 16; ++i) EXPECT_NEAR(draws[4].model[i], expected[i], 1e-3f) << i;
}

TEST_F(RenderTest, AMeshFileWithoutShapesIsLeftEmptyAndNotDrawn) {
  // This overwrites the scratch copy of the data, which the fixture makes anew for each test.
  FILE* f = std::fopen("data/cone.obj", "w");
  ASSERT_TRUE(f);
  std::fputs("# points only\nv 0 0 0\nv 1 0 0\n", f);
  std::fclose(f);
  SetUpGraphics();
  EXPECT_TRUE(g_bulletMesh.shapes.empty());
  EXPECT_TRUE(g_bulletMesh.attrib.vertices.empty());
  EXPECT_EQ(g_bulletIndexCount, 0);
  // Even an active bullet adds no draw when its mesh has no indices, so only the grid and the
  // handles remain.
  g_state->bullets[0].active = 1;
  std::vector<ofHeadlessDraw> draws = DrawFrame();
  EXPECT_EQ(draws.size(), 2u);
  // A missing file reads the same way, with the loader's message.
  std::string message = loadMesh(g_bulletMesh, "data/nothing.obj");
  EXPECT_FALSE(message.empty());
  EXPECT_TRUE(g_bulletMesh.shapes.empty());
}

TEST_F(RenderTest, AFaceNamingAMissingVertexGetsNoBuffers) {
  FILE* f = std::fopen("data/cone.obj", "w");
  ASSERT_TRUE(f);
  // OBJ indices start at 1 and there are three vertices, so 9 names none. The valid first face
  // does not rescue the mesh: it gets no indices at all.
  std::fputs("v 0 0 0\nv 1 0 0\nv 0 1 0\nf 1 2 3\nf 1 2 9\n", f);
  std::fclose(f);
  SetUpGraphics();
  EXPECT_EQ(g_bulletIndexCount, 0);
}

}  // namespace
