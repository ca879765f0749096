// The analytics client against a loopback server: nothing leaves the computer
// without an endpoint; with one, events go in batches and a failed batch is
// sent again after a wait that grows; the sent count survives a restart.

#include <gtest/gtest.h>

#include <httplib.h>

#include <filesystem>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <thread>
#include <vector>

#include "analytics/AnalyticsClient.h"
#include "analytics/AnalyticsSettings.h"
#include "engine/Web/WebRequests.h"

namespace fs = std::filesystem;
using Analytics::AnalyticsClient;
using Analytics::AnalyticsSettings;

namespace {

// Answers POST /events: fails the first `failures` requests with 503.
class EventServer {
 public:
  // With `redirectTo`, every answer is a 307 to that address.
  explicit EventServer(int failures, std::string redirectTo = "") : m_failures(failures) {
    m_server.Post("/events",
                  [this, redirectTo](const httplib::Request& req, httplib::Response& res) {
                    std::lock_guard<std::mutex> lock(m_mutex);
                    m_bodies.push_back(nlohmann::json::parse(req.body));
                    if (!redirectTo.empty()) {
                      res.status = 307;
                      res.set_header("Location", redirectTo);
                      return;
                    }
                    if (m_failures > 0) {
                      --m_failures;
                      res.status = 503;
                      return;
                    }
                    res.set_content("{}", "application/json");
                  });
    // One request per connection, so stop() is not held up by a kept-alive one.
    m_server.set_keep_alive_max_count(1);
    m_port = m_server.bind_to_any_port("127.0.0.1");
    if (m_port <= 0) throw std::runtime_error("loopback server could not bind");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // A stop() before the thread runs would be missed and leave it listening.
    while (!m_server.is_running()) std::this_thread::yield();
  }
  ~EventServer() {
    m_server.stop();
    m_thread.join();
  }
  std::string Url() const { return "http://127.0.0.1:" + std::to_string(m_port) + "/events"; }
  std::vector<nlohmann::json> Bodies() {
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_bodies;
  }

 private:
  httplib::Server m_server;
  std::thread m_thread;
  int m_port = 0;
  int m_failures;
  std::mutex m_mutex;
  std::vector<nlohmann::json> m_bodies;
};

fs::path DataFolder(const std::string& name) {
  fs::path dir = fs::path(JUROS_TEST_OUTPUT) / "analytics" / name;
  fs::remove_all(dir);
  fs::create_directories(dir);
  return dir;
}

// Polls the web requests until the client's send has an answer.
void AwaitAnswer(AnalyticsClient& client) {
  for (int i = 0; i < 400 && client.Sending(); ++i) Engine::WebRequests::Main().Poll(25);
  ASSERT_FALSE(client.Sending());
}

std::vector<std::string> Names(const nlohmann::json& body) {
  std::vector<std::string> names;
  for (const auto& e : body["events"])
    names.push_back(e["event"].get<std::string>() + " " + std::to_string(e.value("level", 0)));
  return names;
}

class AnalyticsClientTest : public ::testing::Test {
 protected:
  void TearDown() override { AnalyticsClient::Current().Stop(); }
};

TEST_F(AnalyticsClientTest, WithoutAnEndpointEventsStayInTheLogAndNothingIsSent) {
  EventServer server(0);
  fs::path data = DataFolder("no-endpoint");
  auto& client = AnalyticsClient::Current();
  client.Start(data, AnalyticsSettings{}, "KEY");
  client.Record("game_started");
  client.Record("level_started", {{"level", 1}});
  client.Record("level_won", {{"level", 1}, {"time", 42.5}, {"money", 120.0}});
  for (double t = 0; t < 3600; t += 60) client.Tick(t);
  client.Flush();
  EXPECT_FALSE(client.Sending());
  Engine::WebRequests::Main().Poll(50);
  EXPECT_TRUE(server.Bodies().empty());

  std::ifstream in(data / "Analytics" / "events.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[2]["event"], "level_won");
  EXPECT_EQ(lines[2]["level"], 1);
  EXPECT_EQ(lines[2]["time"], 42.5);
  for (const auto& line : lines) EXPECT_TRUE(line["at"].is_string()) << line;
  EXPECT_EQ(client.PendingCount(), 3);
}

TEST_F(AnalyticsClientTest, BatchesAreSentAndAFailedBatchIsRetriedAfterAGrowingWait) {
  EventServer server(2);
  fs::path data = DataFolder("retry");
  AnalyticsSettings settings;
  settings.endpoint = server.Url();
  settings.batchSize = 2;
  settings.retryDelay = 5;
  settings.sendInterval = 30;
  auto& client = AnalyticsClient::Current();
  client.Start(data, settings, "JUROSDEVANDROIDKEY01");
  client.Record("level_started", {{"level", 1}});
  client.Record("level_lost", {{"level", 1}});
  client.Record("level_started", {{"level", 2}});

  client.Tick(0);  // first batch, refused
  AwaitAnswer(client);
  EXPECT_EQ(client.FailedSends(), 1);
  client.Tick(4.9);  // before the first retry's wait of 5 s
  EXPECT_FALSE(client.Sending());
  client.Tick(5.0);  // refused again: the next wait is 10 s
  AwaitAnswer(client);
  EXPECT_EQ(client.FailedSends(), 2);
  client.Tick(14.9);
  EXPECT_FALSE(client.Sending());
  client.Tick(15.0);  // accepted
  AwaitAnswer(client);
  EXPECT_EQ(client.FailedSends(), 0);
  EXPECT_EQ(client.SentCount(), 2);
  client.Tick(15.1);  // one event left, below a batch: it waits for the interval
  EXPECT_FALSE(client.Sending());
  client.Tick(45.0);
  AwaitAnswer(client);
  EXPECT_EQ(client.PendingCount(), 0);

  auto bodies = server.Bodies();
  ASSERT_EQ(bodies.size(), 4u);
  const std::vector<std::string> first = {"level_started 1", "level_lost 1"};
  for (int k = 0; k < 3; ++k) EXPECT_EQ(Names(bodies[k]), first) << "attempt " << k;
  EXPECT_EQ(Names(bodies[3]), std::vector<std::string>{"level_started 2"});
  EXPECT_EQ(bodies[0]["key"], "JUROSDEVANDROIDKEY01");

  // A new run sends only what came after.
  client.Start(data, settings, "JUROSDEVANDROIDKEY01");
  EXPECT_EQ(client.PendingCount(), 0);
  client.Record("game_started");
  client.Flush();
  AwaitAnswer(client);
  bodies = server.Bodies();
  ASSERT_EQ(bodies.size(), 5u);
  EXPECT_EQ(Names(bodies[4]), std::vector<std::string>{"game_started 0"});
}

// A redirect would carry the events and the build's key to wherever it points
// (a 307 to another host once got the same body four times, in plain http).
TEST_F(AnalyticsClientTest, ARedirectIsNeverFollowedAndTheEventsStayToBeSentAgain) {
  EventServer elsewhere(0);
  EventServer endpoint(0, elsewhere.Url());
  fs::path data = DataFolder("redirect");
  AnalyticsSettings settings;
  settings.endpoint = endpoint.Url();
  AnalyticsClient& client = AnalyticsClient::Current();
  client.Start(data, settings, "JUROSDEVANDROIDKEY01");
  client.Record("game_started");
  client.Flush();
  AwaitAnswer(client);
  EXPECT_EQ(endpoint.Bodies().size(), 1u);
  EXPECT_TRUE(elsewhere.Bodies().empty());
  EXPECT_EQ(client.PendingCount(), 1);
}

// Error lines name the data folder, and so the login name in the home folder:
// what reaches the event log is an explicit list of fields, paths cut out.
TEST_F(AnalyticsClientTest, TheEventLogHoldsOnlyItsOwnFieldsAndNoFilePaths) {
  fs::path data = DataFolder("fields");
  AnalyticsClient& client = AnalyticsClient::Current();
  client.Start(data, AnalyticsSettings{}, "KEY");
  client.Record("level_won", {{"level", 3},
                              {"time", 12.5},
                              {"name", "Ana"},
                              {"contracts", "three"},
                              {"path", "/home/ana/x"}});
  client.RecordError(
      "cannot write /home/ana/.local/share/juros/Persistence/save.json: "
      "No space left on device (see '/tmp/x y')");
  std::ifstream in(data / AnalyticsClient::kFolder / "events.jsonl");
  std::vector<nlohmann::json> lines;
  for (std::string line; std::getline(in, line);) lines.push_back(nlohmann::json::parse(line));
  ASSERT_EQ(lines.size(), 2u);
  std::vector<std::string> keys;
  for (auto& [key, value] : lines[0].items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"at", "event", "level", "time"}));
  EXPECT_EQ(lines[1]["message"], "cannot write <path>: No space left on device (see '<path> y')");
  const struct {
    const char* in;
    const char* out;
  } cases[] = {{"Map of level 2 failed: C:\\Users\\ana\\x.tmx.", "Map of level 2 failed: <path>."},
               {"no path here: 3 / 4", "no path here: 3 <path> 4"},
               {"", ""}};
  for (const auto& c : cases) EXPECT_EQ(AnalyticsClient::WithoutPaths(c.in), c.out) << c.in;
}

TEST(AnalyticsSettings, OnlyHttpsOrThisComputerMayReceiveEventsAndBadSettingsSendNothing) {
  struct Case {
    const char* url;
    bool allowed;
  } cases[] = {{"https://escola.example.org/eventos", true},
               {"http://127.0.0.1:8080/events", true},
               {"http://localhost/events", true},
               {"http://escola.example.org/eventos", false},
               {"http://127.0.0.1.example.org/", false},
               {"https://", false},
               {"https://exemplo.org/a b", false},
               {"ftp://example.org", false},
               // The host is what the address names, not how it starts: curl
               // reads "localhost:x" as a user name and sends to 10.0.0.2.
               {"http://localhost:x@10.0.0.2:8080/collect", false},
               {"http://127.0.0.1@escola.example.org/", false},
               {"https://user:secret@escola.example.org/", false},
               {"http://127.0.0.2:9000/collect", true},
               {"http://[::1]:9000/collect", true},
               {"HTTP://LOCALHOST:9000", true},
               {"http://localhost.escola.org/", false},
               {"http://127.0.0.01/", false},
               {"http://127.1/", false},
               {"http://0x7f.0.0.1/", false},
               {"http://127.0.0.1:80x/", false},
               {"http://127.0.0.1\\@example.org/", false},
               {"http://?@127.0.0.1/", false}};
  for (const auto& c : cases)
    EXPECT_EQ(AnalyticsSettings::IsAllowedEndpoint(c.url), c.allowed) << c.url;

  fs::path dir = DataFolder("settings");
  std::vector<std::string> problems;
  EXPECT_FALSE(AnalyticsSettings::Load(dir / "none.json", problems).SendsAnything());
  EXPECT_TRUE(problems.empty());
  auto write = [&](const std::string& text) {
    std::ofstream(dir / "s.json") << text;
    problems.clear();
    return AnalyticsSettings::Load(dir / "s.json", problems);
  };
  auto good = write(R"({"endpoint": "https://escola.example.org/eventos", "batchSize": 10})");
  EXPECT_EQ(good.endpoint, "https://escola.example.org/eventos");
  EXPECT_EQ(good.batchSize, 10);
  EXPECT_TRUE(problems.empty());
  EXPECT_FALSE(write(R"({"endpoint": "http://escola.example.org"})").SendsAnything());
  EXPECT_EQ(problems.size(), 1u);
  EXPECT_FALSE(write("{endpoint").SendsAnything());
  EXPECT_EQ(problems.size(), 1u);
  auto odd = write(R"({"endpoint": "", "batchSize": 0, "colour": "red"})");
  EXPECT_EQ(odd.batchSize, 50);
  EXPECT_EQ(problems.size(), 2u);
}

}  // namespace
