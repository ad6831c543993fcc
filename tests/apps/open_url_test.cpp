/*
 * Feeds Application::OpenURL a table of strings and judges each by the one log entry it leaves:
 * Info for an http or https address, in either letter case, with something after the slashes,
 * Warning for the rest.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>

#include "engine/core/world.h"
#include "platform/log.h"
#include "platform/time.h"

namespace gl {
namespace {

TEST(OpenUrl, OnlyWebLinksAreOpened) {
  setenv("GAUNTLANE_NO_BROWSER", "1", 1);
  World world(WorldOptions{.quietLog = true});
  struct Case {
    const char* url;
    bool opened;
  };
  const Case cases[] = {
      {"https://play.example.com/store/apps/details?id=com.example.game", true},
      {"HTTP://example.com/a", true},
      {"file:///etc/passwd", false},
      {"javascript:alert(1)", false},
      {"--help", false},
      {"https://", false},
      {"", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.url);
    // Emptied for each case, so the count of one below covers this call alone.
    Log::ClearEntries();
    Application::OpenURL(c.url);
    ASSERT_EQ(Log::Entries().size(), 1u);
    EXPECT_EQ(Log::Entries()[0].level, c.opened ? LogLevel::Info : LogLevel::Warning);
    EXPECT_NE(Log::Entries()[0].message.find(c.url), std::string::npos);
  }
}

}  // namespace
}  // namespace gl
