// The renderer the graphics start on, on the fake machine with each renderer failing
// in turn: the first that works is used, the vertex-processing line names what was
// really made, and the device error comes only when every renderer failed.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "media/fake/fake_media.h"
#include "media/media.h"
#include "media/platform.h"
#include "tests/support/log_capture.h"

namespace {

using platform::RendererChoice;

// Runs Init_Direct3D against the fake media layer once per table row and compares the whole
// outcome: return value, exact log text, renderers tried in order, renderer in use, and the global
// device. A row says whether there is a graphics device and which renderers fail. These strings
// are joined into each row's expected log, so a change to the wording or order of the logged lines
// fails the rows that use them.
const std::string kHardware = "Using Hardware Vertex Processing\n";
const std::string kSoftware = "Using Software Vertex Processing\n";
const std::string kMade = "Sprite Handler Created\nDirect3D objects initialized\n";
const std::string kNoDevice = "Error creating Direct3D device\n";

// The same spelling serves for the steps made to fail, the expected tries and the test names.
std::string Name(RendererChoice choice) { return fake::RendererName(choice); }

struct RendererCase {
  bool graphicsDevice;
  std::vector<RendererChoice> failing;
  std::vector<RendererChoice> tried;  // in order; the last is used when one works
  bool made;
  std::string log;
};

class RendererOrderTest : public ::testing::TestWithParam<RendererCase> {
 protected:
  // The fake's state outlives a test, so it is reset on both sides: a failure set for one row must
  // not reach the next, or another suite.
  void SetUp() override { fake::Reset(); }
  void TearDown() override { fake::Reset(); }
};

TEST_P(RendererOrderTest, FirstWorkingRendererIsUsedAndNamed) {
  const RendererCase& c = GetParam();
  fake::SetHardwareVertexProcessing(c.graphicsDevice);
  // Failures are set by step name and must be in place before Init_Direct3D runs.
  for (RendererChoice choice : c.failing) fake::FailStep("CreateDevice:" + Name(choice));
  Window* window = CreateMainWindow("Pinefall", 1024, 768);
  ASSERT_NE(window, nullptr);

  // Capture starts after the window is made, so only what Init_Direct3D logs is compared.
  LogCapture log;
  EXPECT_EQ(Init_Direct3D(window, 1024, 768), c.made ? 1 : 0);

  EXPECT_EQ(log.Text(), c.log);
  std::vector<std::string> tried;
  for (RendererChoice choice : c.tried) tried.push_back(Name(choice));
  EXPECT_EQ(fake::RendererTries(), tried);
  // back() needs a non-empty list, so each row names at least one try, even where all of them
  // fail.
  EXPECT_EQ(fake::DeviceRenderer(), c.made ? tried.back() : "");
  EXPECT_EQ(device != nullptr, c.made);
}

constexpr RendererChoice kAccelerated = RendererChoice::Accelerated;
constexpr RendererChoice kDirect = RendererChoice::SoftwareDirect;
constexpr RendererChoice kFramebuffer = RendererChoice::SoftwareWindowFramebuffer;
constexpr RendererChoice kAny = RendererChoice::AnyOffered;

// kAny logs by the graphics device, not by the failures before it: with the three others failing,
// the row with a device expects kHardware and the row without expects kSoftware. A row where
// everything fails keeps its vertex-processing line, then has kNoDevice in place of kMade.
INSTANTIATE_TEST_SUITE_P(
    EachRendererFailingInTurn, RendererOrderTest,
    ::testing::Values(
        // With a graphics device.
        RendererCase{true, {}, {kAccelerated}, true, kHardware + kMade},
        RendererCase{true, {kAccelerated}, {kAccelerated, kDirect}, true, kSoftware + kMade},
        RendererCase{true,
                     {kAccelerated, kDirect},
                     {kAccelerated, kDirect, kFramebuffer},
                     true,
                     kSoftware + kMade},
        RendererCase{true,
                     {kAccelerated, kDirect, kFramebuffer},
                     {kAccelerated, kDirect, kFramebuffer, kAny},
                     true,
                     kHardware + kMade},
        RendererCase{true,
                     {kAccelerated, kDirect, kFramebuffer, kAny},
                     {kAccelerated, kDirect, kFramebuffer, kAny},
                     false,
                     kHardware + kNoDevice},
        // Without one: the accelerated renderer is never asked for.
        RendererCase{false, {}, {kDirect}, true, kSoftware + kMade},
        RendererCase{false, {kDirect}, {kDirect, kFramebuffer}, true, kSoftware + kMade},
        RendererCase{
            false, {kDirect, kFramebuffer}, {kDirect, kFramebuffer, kAny}, true, kSoftware + kMade},
        RendererCase{false,
                     {kDirect, kFramebuffer, kAny},
                     {kDirect, kFramebuffer, kAny},
                     false,
                     kSoftware + kNoDevice}),
    [](const auto& test) {
      // GoogleTest needs unique names of letters, digits and underscores. A row with no failures
      // ends at "Device_Failing" or "NoDevice_Failing"; the others add one name per failing
      // renderer.
      std::string name = test.param.graphicsDevice ? "Device" : "NoDevice";
      name += "_Failing";
      for (RendererChoice choice : test.param.failing) name += "_" + Name(choice);
      return name;
    });

}  // namespace
