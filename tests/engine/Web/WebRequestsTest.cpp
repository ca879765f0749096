// Web requests against servers on the loopback interface only.

#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <httplib.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

#include "engine/Core/Time.h"
#include "engine/Log/Debug.h"
#include "engine/Web/WebRequests.h"
#include "support/ManualWallClock.h"
#include "support/WorldFixture.h"

using Engine::WebRequest;
using Engine::WebRequestResult;
using Engine::WebRequests;

namespace {

// An HTTP server on 127.0.0.1 at a free port, serving from its own thread.
class LoopbackServer {
 public:
  LoopbackServer() {
    m_server.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    m_server.Get("/missing", [](const httplib::Request&, httplib::Response& res) {
      res.status = 404;
      res.set_content("<html>not here</html>", "text/html");
    });
    m_server.Get("/moved",
                 [](const httplib::Request&, httplib::Response& res) { res.set_redirect("/ok"); });
    m_server.Get(R"(/map/(\d+))", [](const httplib::Request& req, httplib::Response& res) {
      res.set_content("map " + req.matches[1].str(), "text/xml");
    });
    // One request per connection: a client that keeps connections open (the
    // process-wide server) must not hold up stop() for the keep-alive timeout.
    m_server.set_keep_alive_max_count(1);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0) throw std::runtime_error("loopback server could not bind");
    // The socket listens from here on, so requests sent before the thread runs wait in the backlog.
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
  }
  ~LoopbackServer() {
    m_server.stop();
    m_thread.join();
  }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }

 private:
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
};

// A loopback TCP socket that is bound, and listening or not, but never accepts:
// without listen() a connection is refused; with it the connection is made and
// no answer ever comes.
class SilentSocket {
 public:
  explicit SilentSocket(bool listening) {
    m_fd = socket(AF_INET, SOCK_STREAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    address.sin_port = 0;
    if (m_fd < 0 || bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0)
      throw std::runtime_error("loopback socket could not bind");
    if (listening && listen(m_fd, 4) != 0)
      throw std::runtime_error("loopback socket could not listen");
    socklen_t length = sizeof address;
    getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length);
    m_port = ntohs(address.sin_port);
  }
  ~SilentSocket() { close(m_fd); }
  std::string Url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }

 private:
  int m_fd = -1;
  int m_port = 0;
};

// Polls until every request is done; bounded so a fault cannot hang the run.
void PollUntilIdle(WebRequests& requests) {
  for (int i = 0; i < 1000 && requests.Poll(10) > 0; ++i) {
  }
  requests.Poll(0);  // handlers of the last ones
}

struct AnswerCase {
  const char* path;
  WebRequestResult result;
  long status;
  const char* text;
};

class WebRequestAnswerTest : public ::testing::TestWithParam<AnswerCase> {};

TEST_P(WebRequestAnswerTest, CompletesWithResultStatusAndBody) {
  LoopbackServer server;
  WebRequests requests;
  const AnswerCase& c = GetParam();
  auto request = WebRequest::Get(server.Url(c.path));
  int calls = 0;
  requests.Send(request, [&](WebRequest& done) {
    ++calls;
    EXPECT_EQ(&done, request.get());
    EXPECT_TRUE(done.IsDone());
  });
  EXPECT_FALSE(request->IsDone());
  EXPECT_EQ(requests.ActiveCount(), 1u);
  PollUntilIdle(requests);

  EXPECT_EQ(calls, 1);
  EXPECT_EQ(request->Result(), c.result) << Engine::WebRequestResultName(request->Result());
  EXPECT_EQ(request->ResponseCode(), c.status);
  EXPECT_EQ(request->Text(), c.text);
  EXPECT_EQ(request->Error().empty(), c.result == WebRequestResult::Success) << request->Error();
  EXPECT_FALSE(request->TimedOut());
}

INSTANTIATE_TEST_SUITE_P(
    Loopback, WebRequestAnswerTest,
    ::testing::Values(AnswerCase{"/ok", WebRequestResult::Success, 200, "hello"},
                      // An error status keeps its body: a not-found page is still text.
                      AnswerCase{"/missing", WebRequestResult::ProtocolError, 404,
                                 "<html>not here</html>"},
                      AnswerCase{"/moved", WebRequestResult::Success, 200, "hello"}));

TEST(WebRequestsTest, RefusedConnectionIsAConnectionErrorWithoutStatus) {
  SilentSocket refusing(false);
  WebRequests requests;
  auto request = WebRequest::Get(refusing.Url("/ok"));
  bool called = false;
  requests.Send(request, [&](WebRequest&) { called = true; });
  PollUntilIdle(requests);

  ASSERT_TRUE(called);
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->ResponseCode(), 0);
  EXPECT_TRUE(request->Text().empty());
  EXPECT_FALSE(request->Error().empty());
  EXPECT_FALSE(request->TimedOut());
}

TEST(WebRequestsTest, ServerThatNeverAnswersTimesOutOnTheWallClock) {
  ManualWallClock clock;
  SilentSocket mute(true);
  WebRequests requests;
  auto request = WebRequest::Get(mute.Url("/ok"));
  request->SetTimeout(30.0f);
  requests.Send(request);
  // However many polls run, the time-out waits for the clock.
  for (int i = 0; i < 20; ++i) requests.Poll(1);
  clock.Advance(29.9);
  requests.Poll(0);
  EXPECT_FALSE(request->IsDone());
  clock.Advance(0.1);
  requests.Poll(0);

  ASSERT_TRUE(request->IsDone());
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_TRUE(request->TimedOut());
  EXPECT_FALSE(request->Error().empty());
}

TEST(WebRequestsTest, HandlerMaySendTheNextRequestOneAtATime) {
  // The way maps are fetched: strictly one after the other, each sent from the
  // previous one's completion.
  LoopbackServer server;
  WebRequests requests;
  std::vector<std::string> texts;
  std::function<void(int)> fetch = [&](int index) {
    requests.Send(WebRequest::Get(server.Url("/map/" + std::to_string(index))),
                  [&, index](WebRequest& done) {
                    EXPECT_EQ(requests.ActiveCount(), 0u);
                    texts.push_back(done.Text());
                    if (index < 2) fetch(index + 1);
                  });
  };
  fetch(0);
  PollUntilIdle(requests);
  EXPECT_EQ(texts, (std::vector<std::string>{"map 0", "map 1", "map 2"}));
}

TEST(WebRequestsTest, AbortEndsTheRequestAndCallsItsHandlerOnTheNextPoll) {
  SilentSocket mute(true);
  WebRequests requests;
  auto request = WebRequest::Get(mute.Url("/ok"));
  int calls = 0;
  requests.Send(request, [&](WebRequest&) { ++calls; });
  requests.Poll(0);
  request->Abort();
  EXPECT_EQ(requests.ActiveCount(), 0u);
  EXPECT_EQ(calls, 0);
  requests.Poll(0);
  EXPECT_EQ(calls, 1);
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->Error(), "Request aborted");
  request->Abort();  // no longer running: nothing happens
  requests.Poll(0);
  EXPECT_EQ(calls, 1);
}

TEST(WebRequestsTest, ThrowingHandlerIsLoggedAndOthersStillRun) {
  LoopbackServer server;
  WebRequests requests;
  std::vector<std::string> exceptions;
  auto listener = Engine::Debug::MessageHandler::Lambda(
      [&](const std::string& message, const std::string&, Engine::LogType type) {
        if (type == Engine::LogType::Exception) exceptions.push_back(message);
      });
  Engine::Debug::MessageReceived().Add(listener);
  const auto echo = Engine::Debug::GetEcho();
  Engine::Debug::SetEcho(Engine::Debug::Echo::None);

  int later = 0;
  requests.Send(WebRequest::Get(server.Url("/ok")),
                [](WebRequest&) { throw std::runtime_error("handler failed"); });
  requests.Send(WebRequest::Get(server.Url("/ok")), [&](WebRequest&) { ++later; });
  PollUntilIdle(requests);

  Engine::Debug::SetEcho(echo);
  Engine::Debug::MessageReceived().Remove(listener);
  EXPECT_EQ(later, 1);
  ASSERT_EQ(exceptions.size(), 1u);
  EXPECT_NE(exceptions[0].find("handler failed"), std::string::npos) << exceptions[0];
}

TEST(WebRequestsTest, BadRequestsAreRejectedWhenSent) {
  WebRequests requests;
  for (const char* url : {"", "ftp://127.0.0.1/x", "file:///etc/passwd", "127.0.0.1/ok"}) {
    EXPECT_THROW(requests.Send(WebRequest::Get(url)), std::invalid_argument) << url;
  }
  EXPECT_THROW(requests.Send(nullptr), std::invalid_argument);
  EXPECT_EQ(requests.ActiveCount(), 0u);

  auto request = WebRequest::Get("http://127.0.0.1:9/");
  EXPECT_THROW(request->SetTimeout(-1), std::invalid_argument);
  requests.Send(request);
  EXPECT_THROW(requests.Send(request), std::logic_error);
  EXPECT_THROW(request->SetTimeout(1), std::logic_error);

  WebRequest unshared("http://127.0.0.1:9/");
  EXPECT_THROW(unshared.SendWebRequest(), std::logic_error);
}

TEST(WebRequestsTest, DestroyingTheServerAbortsRunningRequestsWithoutHandlers) {
  SilentSocket mute(true);
  auto request = WebRequest::Get(mute.Url("/ok"));
  bool called = false;
  {
    WebRequests requests;
    requests.Send(request, [&](WebRequest&) { called = true; });
    requests.Poll(0);
  }
  EXPECT_FALSE(called);
  EXPECT_EQ(request->Result(), WebRequestResult::ConnectionError);
  EXPECT_EQ(request->Error(), "Request aborted");
}

}  // namespace

namespace {

class WebSystemTest : public WorldTest {};

TEST_F(WebSystemTest, SentRequestCompletesInsideAFrame) {
  LoopbackServer server;
  bool done = false;
  bool inFrame = false;
  long frameOfCompletion = -1;
  auto request = WebRequest::Get(server.Url("/ok"));
  request->SendWebRequest([&](WebRequest& r) {
    done = true;
    inFrame = Engine::World::InFrame();
    frameOfCompletion = static_cast<long>(Engine::Time::FrameCount());
    EXPECT_EQ(r.Text(), "hello");
  });
  for (int i = 0; i < 500 && !done; ++i) {
    WebRequests::Main().Wait(10);  // let the answer arrive; the frame does the work
    m_driver.Run(1);
  }
  ASSERT_TRUE(done);
  EXPECT_TRUE(inFrame);
  EXPECT_GE(frameOfCompletion, 1);
  EXPECT_EQ(WebRequests::Main().ActiveCount(), 0u);
}

}  // namespace
