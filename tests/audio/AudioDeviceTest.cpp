// A window run plays on a real output device; here that is OpenAL's "No Output" device (the test
// program sets ALSOFT_DRIVERS=null), on which sources advance in real time on the mixer's thread.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/assets/Instantiate.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "support/AudioProbe.h"

using namespace engine;

namespace {

TEST(AudioDeviceTest, AWindowRunPlaysOnTheDeviceInRealTime) {
  AudioSystem system(false);
  ASSERT_EQ(engine::ServiceIfAny<AudioSystem>(), &system);
  EXPECT_EQ(system.GetOutput(), AudioSystem::Output::Device);
  EXPECT_GT(system.SampleRate(), 0);
  AudioListener::SetVolume(0.5f);
  auto* source = GameObject::Create("speaker")->AddComponent<AudioSource>();
  source->SetClip(testing_support::Tone(440, 0.05f));
  source->Play();
  EXPECT_TRUE(source->IsPlaying());
  // The clip lasts 50 ms; the mixer gets round to it when its thread runs, however busy the machine.
  while (source->IsPlaying()) std::this_thread::sleep_for(std::chrono::milliseconds(10));
  EXPECT_FALSE(source->IsPlaying());
  DestroyImmediate(source->gameObject);
}

}  // namespace
