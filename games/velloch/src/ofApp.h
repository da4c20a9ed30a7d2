// ofApp.h: the Velloch application: its hooks over the state block.
#pragma once

#include "ofMain.h"

class ofApp : public ofBaseApp {
 public:
  void setup() override;
  void update() override;
  void draw() override;
  void keyPressed(int key) override;
  void mousePressed(int x, int y, int button) override;
};
