// A WAV file the mixer cannot play says what is wrong with it.
#include "platform/wav_format.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace gl {
namespace {

TEST(WavFormat, ABrokenFormatIsNamedForWhatItIs) {
  struct Case {
    const char* what;
    std::string bytes;
    std::string error;
  };
  const std::string samples(8, '\1');
  const std::vector<Case> cases = {
      {"no channels", WavHeader(8, 0, 22050) + samples, "the format has 0 channels"},
      {"a negative rate", WavHeader(8, 2, -22050) + samples,
       "the format's sample rate is -22050, not a number of samples a second"},
      {"a rate of 0", WavHeader(8, 1, 0) + samples, "the format's sample rate is 0, not a number of samples a second"},
      {"8-bit", [] {
         // Byte 34 of the usual 44-byte header is the low half of the bits per sample; changing it
         // alone keeps the rest of the file valid, so the refusal can only come from the sample
         // width.
         std::string h = WavHeader(8, 1, 22050);
         h[34] = 8;
         return h;
       }() + samples,
       "only 16-bit PCM is read"},
      {"no format", std::string("RIFF\x0c\0\0\0WAVEdata\0\0\0\0", 20), "the samples come before the format"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    WavData wav;
    std::string error;
    EXPECT_FALSE(DecodeWav(c.bytes, wav, error));
    EXPECT_EQ(error, c.error);
  }
  // The same builder and the same sample bytes with good values must pass, which shows that the
  // cases above fail for their one changed part.
  WavData wav;
  std::string error;
  ASSERT_TRUE(DecodeWav(WavHeader(8, 2, 44100) + samples, wav, error)) << error;
  EXPECT_EQ(wav.channels, 2);
  EXPECT_EQ(wav.sampleRate, 44100);
  // Values are counted over both channels: 8 bytes of 16-bit samples are 4 values, or 2 stereo
  // frames.
  EXPECT_EQ(wav.samples.size(), 4u);
}

}  // namespace
}  // namespace gl
