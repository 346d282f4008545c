#pragma once
// A small skeleton for the animation tests: an arm on a root, a hand on the arm,
// three slots, and animations whose keys sit on round times.
//   walk   1.0 s  arm rotate 0 -> 90      events step "xz" at 0.25, step "dj" at 0.75
//   attack 0.5 s  arm rotate 0 -> -90     face shows "angry"; event hit "gj" at 0.3
//   idle   2.0 s  arm rotate 180          event begin at 0
//   blink  1.0 s  face colour white -> black
#include <memory>
#include <string>

#include <gtest/gtest.h>

#include "platform/anim/SkeletonData.h"

namespace engine::test {

inline const char* TestSkeletonJson() {
    return R"({
  "name": "tester",
  "bones": [
    {"name": "root"},
    {"name": "arm", "parent": "root", "x": 100, "length": 50},
    {"name": "hand", "parent": "arm", "x": 50}
  ],
  "slots": [
    {"name": "body", "bone": "root", "attachment": "box"},
    {"name": "face", "bone": "arm", "attachment": "calm"},
    {"name": "badge", "bone": "hand"}
  ],
  "attachments": {
    "body":  {"box":   {"shape": "rect", "width": 100, "height": 200, "color": "ff0000"}},
    "face":  {"calm":  {"image": "art/calm.svg", "width": 40, "height": 40},
              "angry": {"image": "art/angry.svg", "width": 40, "height": 40}},
    "badge": {"star":  {"image": "art/star.svg", "width": 20, "height": 20}}
  },
  "events": {"step": {"text": "xz"}, "hit": {"text": "gj"}, "begin": {}},
  "animations": {
    "walk": {"duration": 1,
             "bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 1, "angle": 90}]}},
             "events": [{"time": 0.25, "name": "step"}, {"time": 0.75, "name": "step", "text": "dj"}]},
    "attack": {"bones": {"arm": {"rotate": [{"time": 0, "angle": 0}, {"time": 0.5, "angle": -90}]}},
               "slots": {"face": {"attachment": [{"time": 0, "name": "angry"}]}},
               "events": [{"time": 0.3, "name": "hit"}]},
    "idle": {"duration": 2, "bones": {"arm": {"rotate": [{"time": 0, "angle": 180}]}},
             "events": [{"time": 0, "name": "begin"}]},
    "blink": {"slots": {"face": {"color": [{"time": 0, "color": "ffffff"}, {"time": 1, "color": "000000"}]}}}
  }
})";
}

inline std::shared_ptr<const SkeletonData> LoadTestSkeleton() {
    std::string error;
    auto        data = SkeletonData::Parse(TestSkeletonJson(), "tester.json", error);
    EXPECT_TRUE(data) << error;
    return data;
}

}  // namespace engine::test
