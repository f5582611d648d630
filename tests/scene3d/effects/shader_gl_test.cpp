// Shader slots under Xvfb: programs from files and memory files draw what
// their sources say, uniforms and attributes reach them, and every failure
// reaches the debugger output in the report's words.
#include <gtest/gtest.h>

#include <string>

#include "platform/system/system_fake.h"
#include "runtime/engine_state.h"
#include "runtime/files/memory_file.h"
#include "scene3d/commands/scene_draw_commands.h"
#include "scene3d/commands/scene_shader_commands.h"
#include "tests/scene3d/scene_draw_fixture.h"
#include "tests/support/test_files.h"

namespace {

const char kVertex[] =
    "attribute float Lift;\n"
    "void main() {\n"
    "  gl_Position = gl_ModelViewProjectionMatrix * (gl_Vertex + vec4(0.0, Lift, 0.0, 0.0));\n"
    "}\n";
const char kFragment[] =
    "uniform float Level;\n"
    "void main() { gl_FragColor = vec4(1.0, Level, 0.0, 1.0); }\n";
const char kBroken[] = "void main() { this is not a shader }\n";

class Shaders : public SceneDrawTest {
 protected:
  void SetUp() override {
    SceneDrawTest::SetUp();
    if (IsSkipped() || HasFatalFailure()) return;
    SystemFakeInstall(&system);
  }
  void TearDown() override {
    SystemFakeRemove();
    Engine().debugSwitch = 0;
    SceneDrawTest::TearDown();
  }
  static std::string File(const char* name, const char* text) {
    const std::string path = TestTempDir() + "/" + name;
    WriteFileBytes(path, text);
    return path;
  }
  // The debugger output of what runs in f, with the debug switch on.
  template <typename F>
  std::string Reports(F f) {
    Engine().debugSwitch = 1;
    system.debuggerAttached = true;
    testing::internal::CaptureStderr();
    f();
    return testing::internal::GetCapturedStderr();
  }
  SystemFake system;
};

TEST_F(Shaders, AProgramFromFilesDrawsWithItsUniformAndAttribute) {
  const DynString vertex(File("lift.vert", kVertex).c_str()), fragment(File("level.frag", kFragment).c_str());
  ASSERT_TRUE(SceneLoadShader(3, vertex, fragment));
  EXPECT_NE(scene->shaders[3].program, 0u);
  SceneUseShader(3);
  EXPECT_EQ(scene->currentShader, 3);
  scene->SetShaderUniformFloat("Level", 0.5f, nullptr);
  scene->SetShaderAttribFloat("Lift", 3.0f, nullptr);  // every vertex 3 units up
  BuildSquare(1, 0, 0, 0, 0xFFFFFF);
  SceneDrawObjectFrame(1, 0);
  const uint32_t orange = WindowPixel(Screen(0, 3, 0).x, Screen(0, 3, 0).y);
  EXPECT_EQ(Channel(orange, 0), 255u);
  EXPECT_NEAR(Channel(orange, 1), 128, 1);
  EXPECT_EQ(Channel(orange, 2), 0u);
  EXPECT_EQ(PixelAt(0, 0, 0), 0xFF000000u);  // nothing left where the square was built
  SceneUseShader(-1);
  EXPECT_EQ(scene->currentShader, -1);
  EXPECT_EQ(glGetError(), static_cast<GLenum>(GL_NO_ERROR));
}

TEST_F(Shaders, AFragmentShaderFromAMemoryFileLinksAlone) {
  const char source[] = "void main() { gl_FragColor = vec4(0.0, 0.0, 1.0, 1.0); }\n";
  const DynString name = MemoryFileRegister(source, sizeof source - 1);
  ASSERT_TRUE(SceneLoadShader(0, DynString(), name));
  MemoryFileUnregister(source);
  EXPECT_EQ(scene->shaders[0].vertexShader, 0u);
  EXPECT_NE(scene->shaders[0].fragmentShader, 0u);
  SceneUseShader(0);
  BuildSquare(1, 0, 0, 0, 0x0000FF);
  SceneDrawObjectFrame(1, 0);
  EXPECT_EQ(PixelAt(0, 0, 0), 0xFFFF0000u);  // blue, not the square's red
  // Deselected (as after every shown frame), drawing is fixed-function again.
  scene->UseShader(-1);
  StartFrame();
  SceneDrawObjectFrame(1, 0);
  EXPECT_EQ(PixelAt(0, 0, 0), 0xFF0000FFu);
}

TEST_F(Shaders, FailuresReachTheDebuggerInTheReportsWords) {
  const DynString broken(File("broken.vert", kBroken).c_str()), fragment(File("level.frag", kFragment).c_str());
  bool loaded = true;
  // A vertex stage that does not compile: the fragment stage's success
  // sends the program to the link, which fails with the broken stage in it.
  std::string out = Reports([&] { loaded = SceneLoadShader(4, broken, fragment); });
  EXPECT_FALSE(loaded);
  const size_t vertexFailed = out.find("TXvertex shader failed\n");
  const size_t linkFailed = out.find("TXlink shader failed\n");
  ASSERT_NE(vertexFailed, std::string::npos) << out;
  ASSERT_NE(linkFailed, std::string::npos) << out;
  EXPECT_LT(vertexFailed, linkFailed);
  EXPECT_EQ(out.rfind("TX", vertexFailed - 1), 0u) << "the info log comes first: " << out;
  EXPECT_NE(scene->shaders[4].vertexShader, 0u);  // kept until the slot is loaded again or emptied

  // A named stage that cannot be read fails the load with its report.
  const DynString missing((TestTempDir() + "/missing.frag").c_str());
  out = Reports([&] { loaded = SceneLoadShader(5, DynString(), missing); });
  EXPECT_FALSE(loaded);
  EXPECT_EQ(out, "TXfragment shader failed\n");
  out = Reports([&] { loaded = SceneLoadShader(5, missing, fragment); });
  EXPECT_FALSE(loaded);
  EXPECT_EQ(out, "TXvertex shader failed\n");
  EXPECT_EQ(scene->shaders[5].fragmentShader, 0u);

  // Names the program lacks.
  ASSERT_TRUE(SceneLoadShader(6, DynString(), fragment));
  SceneUseShader(6);
  out = Reports([&] {
    scene->SetShaderUniformFloat("Nowhere", 1.0f, &SceneReportShaderError);
    scene->SetShaderAttribFloat("Nothing", 1.0f, &SceneReportShaderError);
  });
  EXPECT_EQ(out, "TXundefined uniform:\nTXNowhere\nTXundefined attrib:\nTXNothing\n");
  // Without the debug switch the reports go nowhere.
  Engine().debugSwitch = 0;
  testing::internal::CaptureStderr();
  EXPECT_FALSE(SceneLoadShader(5, DynString(), missing));
  EXPECT_EQ(testing::internal::GetCapturedStderr(), "");
}

TEST_F(Shaders, SlotsOutsideTheTableAndEmptySlots) {
  const DynString fragment(File("level.frag", kFragment).c_str());
  EXPECT_FALSE(SceneLoadShader(255, DynString(), fragment));
  EXPECT_FALSE(SceneLoadShader(-1, DynString(), fragment));
  // An empty slot is current with program 0: fixed-function drawing, and
  // every uniform name is missing from it.
  SceneUseShader(7);
  EXPECT_EQ(scene->currentShader, 7);
  BuildSquare(1, 0, 0, 0, 0x0000FF);
  SceneDrawObjectFrame(1, 0);
  EXPECT_EQ(PixelAt(0, 0, 0), 0xFF0000FFu);
  const std::string out = Reports([&] { scene->SetShaderUniformInt("TextureID1", 0, &SceneReportShaderError); });
  EXPECT_EQ(out, "TXundefined uniform:\nTXTextureID1\n");
  SceneUseShader(300);
  EXPECT_EQ(scene->currentShader, -1);
  // Loading empties the slot first; deleting empties it.
  ASSERT_TRUE(SceneLoadShader(8, DynString(), fragment));
  scene->DeleteShaderSlot(8);
  EXPECT_EQ(scene->shaders[8].program, 0u);
  EXPECT_EQ(scene->shaders[8].fragmentShader, 0u);
}

TEST_F(Shaders, MissingSupportIsReportedOnce) {
  gl.glCreateShaderObjectARB = nullptr;
  const DynString fragment(File("level.frag", kFragment).c_str());
  bool first = true, second = true;
  const std::string out = Reports([&] {
    first = SceneLoadShader(1, DynString(), fragment);
    second = SceneLoadShader(2, DynString(), fragment);
  });
  EXPECT_FALSE(first);
  EXPECT_FALSE(second);
  EXPECT_EQ(out, "TXNo OpenGL 2.0 Shader Support\n");
}

}  // namespace
