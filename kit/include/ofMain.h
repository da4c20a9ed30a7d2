// ofMain.h: the public face of the application kit.
//
// A small kit for one-window OpenGL programs: an application base class with empty hooks,
// a run loop that calls them, frame pacing, colours, bitmap text and rectangles drawn by the
// kit itself, noise and random numbers, key and mouse state, a notice log on standard output,
// and whole-file WAV sound players mixed in software.
//
// Two back ends implement the same interface: the windowed one (GLFW with an OpenGL 3.2 core
// context, and waveOut sound on Windows) and a headless one for tests (virtual clock, scripted
// input, a software picture; see ofHeadless.h). A program links exactly one of them.
//
// Everything runs on the thread that calls ofRunApp; no kit call is thread-safe.
#pragma once

#include <cstdint>
#include <sstream>
#include <string>
#include <vector>

//==========================================================================================
// Application base
//==========================================================================================

// Sound input and output interfaces an application may implement. The kit never opens a
// stream for them by itself; their empty defaults are all an application gets unless it does.
class ofBaseSoundInput {
 public:
  virtual ~ofBaseSoundInput() = default;
  // samples: frames x channels interleaved floats.
  virtual void audioIn(const float* samples, int frames, int channels) {}
};

class ofBaseSoundOutput {
 public:
  virtual ~ofBaseSoundOutput() = default;
  // samples: frames x channels interleaved floats to fill.
  virtual void audioOut(float* samples, int frames, int channels) {}
};

// The application: derive, override the hooks you need, hand an instance to ofRunApp.
// setup runs once before the first frame; update then draw run once per frame; the input
// hooks run between frames as events arrive. Mouse buttons: 0 left, 1 middle, 2 right.
class ofBaseApp : public ofBaseSoundInput, public ofBaseSoundOutput {
 public:
  ~ofBaseApp() override = default;
  virtual void setup() {}
  virtual void update() {}
  virtual void draw() {}
  virtual void exit() {}
  virtual void keyPressed(int key) {}
  virtual void keyReleased(int key) {}
  virtual void mouseMoved(int x, int y) {}
  virtual void mouseDragged(int x, int y, int button) {}
  virtual void mousePressed(int x, int y, int button) {}
  virtual void mouseReleased(int x, int y, int button) {}
  virtual void windowResized(int w, int h) {}
};

enum ofWindowMode { OF_WINDOW = 0, OF_FULLSCREEN = 1 };

// Opens the window with its OpenGL 3.2 core context (headless: only records the size).
// Must precede ofRunApp. Returns false when no window or context could be made.
bool ofSetupOpenGL(int width, int height, ofWindowMode mode);

// Runs app until the window closes or ofExit is called, then deletes it.
// Returns the status given to ofExit (0 when the window was closed).
int ofRunApp(ofBaseApp* app);

// Asks the run loop to end after the hook that is running returns; no further hook of the
// frame runs. The status becomes ofRunApp's result.
void ofExit(int status = 0);

//==========================================================================================
// Frame, window and drawing state
//==========================================================================================

void ofSetFrameRate(int framesPerSecond);  // the kit paces frames itself; 0 = unpaced
void ofSetVerticalSync(bool on);
void ofEnableAlphaBlending();
void ofDisableAlphaBlending();
void ofEnableAntiAliasing();
void ofDisableAntiAliasing();
void ofShowCursor();
void ofHideCursor();
int ofGetWidth();
int ofGetHeight();
uint64_t ofGetFrameNum();
double ofGetElapsedTimef();

// The background colour clears the window at the start of every frame; setting it also
// clears at once. Components outside 0..255 are clamped.
void ofBackground(int r, int g, int b, int a = 255);
void ofBackground(int gray);
// The colour of the kit's own text and rectangles. Components outside 0..255 are clamped.
void ofSetColor(int r, int g, int b, int a = 255);
void ofSetColor(int gray);

// Text in the kit's built-in 8 x 8 font; (x, y) is the left end of the baseline; '\n' starts
// a new line 12 pixels lower. Characters outside printable ASCII draw as blanks.
void ofDrawBitmapString(const std::string& text, float x, float y);
void ofDrawRectangle(float x, float y, float w, float h);

//==========================================================================================
// Numbers
//==========================================================================================

// One-dimensional gradient noise: smooth, deterministic, ofNoise in [0, 1] and
// ofSignedNoise in [-1, 1].
float ofNoise(float x);
float ofSignedNoise(float x);
// Uniform random float in [min, max) from the kit's generator.
float ofRandom(float min, float max);
float ofRandom(float max);
void ofSeedRandom(uint32_t seed);
float ofDist(float x1, float y1, float x2, float y2);

//==========================================================================================
// Input state
//==========================================================================================

// Key codes: printable keys are their ASCII code; the special keys below.
enum {
  OF_KEY_RETURN = 13,
  OF_KEY_ESC = 27,
  OF_KEY_LEFT = 356,
  OF_KEY_UP = 357,
  OF_KEY_RIGHT = 358,
  OF_KEY_DOWN = 359,
  OF_KEY_CODE_LIMIT = 512
};
bool ofGetKeyPressed(int key);  // key held now
int ofGetMouseX();              // window pixels, origin top-left
int ofGetMouseY();

//==========================================================================================
// Logging
//==========================================================================================

enum ofLogLevel { OF_LOG_VERBOSE, OF_LOG_NOTICE, OF_LOG_WARNING, OF_LOG_ERROR };

// Writes one line "[level] message" to standard output.
void ofLog(ofLogLevel level, const std::string& message);

// Stream form: ofLogNotice() << "text" << value; the line is written when it goes away.
class ofLogNotice {
 public:
  ofLogNotice() = default;
  explicit ofLogNotice(const std::string& message) { stream_ << message; }
  ~ofLogNotice() { ofLog(OF_LOG_NOTICE, stream_.str()); }
  template <typename T>
  ofLogNotice& operator<<(const T& value) {
    stream_ << value;
    return *this;
  }
  ofLogNotice(const ofLogNotice&) = delete;
  ofLogNotice& operator=(const ofLogNotice&) = delete;

 private:
  std::ostringstream stream_;
};

// "data/" + path: where a program's sounds are looked up.
std::string ofToDataPath(const std::string& path);

//==========================================================================================
// Sound
//==========================================================================================

struct ofSoundData;

// One sound, loaded whole from a WAV file (PCM 8, 16, 24 or 32 bits, or 32-bit float; mono or
// stereo; any rate) and mixed by the kit. A player plays one voice: play restarts it.
// Its position advances with the kit's clock whether or not a sound device exists, so
// isPlaying turns false when the sound's length has passed in real time (scaled by speed).
class ofSoundPlayer {
 public:
  ofSoundPlayer();
  ~ofSoundPlayer();
  ofSoundPlayer(const ofSoundPlayer&) = delete;
  ofSoundPlayer& operator=(const ofSoundPlayer&) = delete;

  // fileName is resolved with ofToDataPath. Streaming is not offered: the file is always read
  // whole. Returns false (and leaves the player silent) when the file is missing or not a WAV
  // the kit reads.
  bool load(const std::string& fileName, bool stream = false);
  void unload();
  bool isLoaded() const;

  void play();  // from the start
  void stop();
  bool isPlaying() const;

  void setVolume(float volume);  // 0 silent, 1 as stored; above 1 amplifies, saturating
  void setLoop(bool loop);
  void setSpeed(float speed);  // 1 normal, 0 halted; negative counts as 0
  float getVolume() const { return volume_; }
  float getSpeed() const { return speed_; }
  bool getLoop() const { return loop_; }
  float getPosition() const;  // 0..1 through the sound
  double getPositionSeconds() const;

  // Internal to the kit's mixer.
  void mixInto(float* stereo, int frames, int outputRate);
  ofSoundPlayer* nextPlayer = nullptr;

 private:
  ofSoundData* data_ = nullptr;
  std::string name_;
  double position_ = 0.0;  // in source frames
  float volume_ = 1.0f;
  float speed_ = 1.0f;
  bool loop_ = false;
  bool playing_ = false;
};

// Parses a whole WAV image into interleaved float samples (1 or 2 channels). Returns false,
// leaving the outputs untouched, for anything it does not read.
bool ofParseWav(const uint8_t* bytes, size_t size, std::vector<float>& samples, int& channels,
                int& sampleRate);
