/*
 * Sends form POSTs through the HTTP client over real sockets to a server that runs on its own
 * thread in the same process. The client makes progress while the world's frames run, so the Post
 * helper starts a request and then alternates frames with short network waits until the handler
 * has stored a result. Scripted statuses and the hold flag are set before the request goes out,
 * because the server thread reads them when the request arrives.
 */
#include "engine/net/http_client.h"

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <vector>

#include "engine/core/world.h"
#include "engine/net/loopback_server.h"
#include "platform/http.h"

namespace gl {
namespace {

using testing::LoopbackServer;

// A loopback port that nothing listens on: bound, then released.
int ClosedPort() {
  const int fd = socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  // The port in addr is still zero here, so the system picks a free one, and getsockname has to
  // read it back.
  bind(fd, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  socklen_t size = sizeof addr;
  getsockname(fd, reinterpret_cast<sockaddr*>(&addr), &size);
  close(fd);
  return ntohs(addr.sin_port);
}

struct HttpClientTest : ::testing::Test {
  World world{WorldOptions{.quietLog = true}};
  HttpClient& client = HttpClient::Of(world);
  // Declared last and so destroyed first: the server thread is joined while the world and the
  // client still exist.
  LoopbackServer server;

  // Frames go on while the transfer is out; between frames the test waits on the network
  // (never inside a frame).
  template <class Done>
  bool RunUntil(Done done, int maxFrames = 3000) {
    // The frame limit turns a request that never finishes into a failed check instead of a hang.
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      world.RunFrames(1);
      client.Wait(5);
    }
    // Catches a condition that came true during the last frame or wait.
    return done();
  }
  std::optional<HttpResult> Post(const std::string& url, const HttpForm& form) {
    std::optional<HttpResult> result;
    HttpRequest request = Http::PostForm(url, form, [&](const HttpResult& r) { result = r; });
    RunUntil([&] { return result.has_value(); });
    // Still empty if the handler did not run within RunUntil's frames, which is why callers assert
    // on it before reading it.
    return result;
  }
};

TEST_F(HttpClientTest, PostsTheFormUrlEncodedInFieldOrder) {
  HttpForm form;
  form.AddField("cc", "JP");
  form.AddField("note", "a b&c=d/é");
  form.AddField("empty", "");
  // The space becomes "+", the reserved characters are percent-escaped, "é" goes out as its two
  // UTF-8 bytes C3 A9, and an empty value keeps its "=".
  EXPECT_EQ(form.Encoded(), "cc=JP&note=a+b%26c%3Dd%2F%C3%A9&empty=");

  const auto result = Post(server.base() + "/client/access", form);
  ASSERT_TRUE(result);
  EXPECT_FALSE(result->networkError);
  EXPECT_FALSE(result->httpError);
  EXPECT_EQ(result->responseCode, 200);
  const auto got = server.received();
  ASSERT_EQ(got.size(), 1u);
  EXPECT_EQ(got[0].path, "/client/access");
  EXPECT_EQ(got[0].contentType, "application/x-www-form-urlencoded");
  EXPECT_EQ(got[0].body, form.Encoded());
}

TEST_F(HttpClientTest, ReportsHttpAndNetworkErrors) {
  struct Case {
    const char* what;
    std::string url;
    int status;  // what the server answers
    bool networkError;
    bool httpError;
    long code;
  };
  const int closedPort = ClosedPort();
  const std::vector<Case> cases = {
      {"server error", server.base() + "/x", 500, false, true, 500},
      {"not found", server.base() + "/x", 404, false, true, 404},
      {"redirect is an answer, not followed", server.base() + "/x", 302, false, false, 302},
      {"nobody listening", "http://127.0.0.1:" + std::to_string(closedPort) + "/x", 200, true, false, 0},
      {"not http", "ftp://127.0.0.1/x", 200, true, false, 0},
      {"empty address", "", 200, true, false, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Script replaces the queue, so a status left over by a case that never reaches the server
    // cannot answer a later one.
    server.Script({c.status});
    const auto result = Post(c.url, HttpForm());
    ASSERT_TRUE(result);
    EXPECT_EQ(result->networkError, c.networkError);
    EXPECT_EQ(result->httpError, c.httpError);
    EXPECT_EQ(result->responseCode, c.code);
    server.Script({});
  }
}

TEST_F(HttpClientTest, HandlerRunsOnALaterFrameAndNeverAfterCancel) {
  int calls = 0;
  // The scheme is refused without any network traffic, yet the failure still arrives through the
  // handler on the next frame.
  HttpRequest first = Http::PostForm("ftp://nowhere/", HttpForm(), [&](const HttpResult&) { ++calls; });
  EXPECT_EQ(calls, 0);  // not within the call
  EXPECT_TRUE(first.pending());
  world.RunFrames(1);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(first.pending());

  server.Hold(true);
  HttpRequest second = Http::PostForm(server.base() + "/slow", HttpForm(), [&](const HttpResult&) { ++calls; });
  // The server records a request before it waits on the hold, so a count of 1 means the request is
  // in and its answer is still kept back.
  ASSERT_TRUE(RunUntil([&] { return server.count() == 1; }));
  second.Reset();
  EXPECT_EQ(client.active(), 0);
  // Letting the answer go after the reset gives it 30 frames in which it could still reach the
  // handler; calls must stay at 1.
  server.Hold(false);
  world.RunFrames(30);
  EXPECT_EQ(calls, 1);
}

TEST_F(HttpClientTest, AnswerLateBeyondTheTimeLimitIsANetworkError) {
  client.Configure(HttpSettings{.timeoutSeconds = 0.2f, .connectTimeoutSeconds = 0.2f});
  server.Hold(true);
  // The server takes the connection and the request but withholds the answer, so the wait for the
  // answer is what runs out.
  const auto result = Post(server.base() + "/slow", HttpForm());
  server.Hold(false);
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->networkError);
  EXPECT_EQ(result->responseCode, 0);
}

TEST_F(HttpClientTest, HttpsRefusesAPeerThatDoesNotSpeakVerifiedTls) {
  const auto result = Post("https://127.0.0.1:" + std::to_string(server.port()) + "/x", HttpForm());
  ASSERT_TRUE(result);
  EXPECT_TRUE(result->networkError);
  // The server speaks plain HTTP, so the TLS handshake fails first; a count of zero shows that the
  // form was not sent unencrypted instead.
  EXPECT_EQ(server.count(), 0u);
}

}  // namespace
}  // namespace gl
