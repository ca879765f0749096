/*
 * Checks how a Spreadsheet turns a share link and a tab name into an export address, downloads the
 * CSV text from it and keeps that text. SheetServer answers over loopback from its own thread,
 * while the test thread polls Engine::WebRequests::Main() through PollUntil until the download is
 * over. The service address and the drive link are set before DownloadFromDrive, because the
 * request is built from them. The callback's flag, the stored text and the captured log then show
 * the outcome.
 */
#include "framework/Essentials/SpreadSheets/Spreadsheet.h"

#include <gtest/gtest.h>
#include <httplib.h>

#include <atomic>
#include <string>
#include <thread>

#include "engine/Web/WebRequests.h"
#include "framework/Essentials/SpreadSheets/SpreadsheetParser.h"
#include "framework/Support/LogCapture.h"

namespace {

using Essentials::SpreadSheets::Spreadsheet;
using FrameworkTests::LogCapture;

// A loopback stand-in for the spreadsheet service's CSV export.
class SheetServer {
 public:
  // The route is registered before the thread starts to listen. Its handler captures this, so the
  // object has to stay in place until the destructor has joined the thread.
  SheetServer() {
    m_server.Get("/spreadsheets/d/sheet123/gviz/tq",
                 [this](const httplib::Request& req, httplib::Response& res) {
                   // The handler runs on a server thread while the test reads the counter from its
                   // own, hence the atomic.
                   requests++;
                   lastSheet = req.get_param_value("sheet");
                   lastTqx = req.get_param_value("tqx");
                   // The tab name picks the answer: a sheet called "Missing" gets a 404 with an
                   // HTML body, other names get the CSV text.
                   if (lastSheet == "Missing") {
                     res.status = 404;
                     res.set_content("<html>no such tab</html>", "text/html");
                     return;
                   }
                   res.set_content("name,HP\nSlime,5\nBat,2\n", "text/csv");
                 });
    // One request per connection, so that stopping never waits on an idle
    // keep-alive connection.
    m_server.set_keep_alive_max_count(1);
    // Binding comes before the thread starts, so the port is known when Address() is called. The
    // system picks a free port, which keeps parallel runs from clashing.
    m_port = m_server.bind_to_any_port("127.0.0.1");
    m_thread = std::thread([this] { m_server.listen_after_bind(); });
    // stop() before the loop runs would be lost, so wait until it does.
    while (!m_server.is_running()) std::this_thread::yield();
  }
  ~SheetServer() {
    // stop() makes the listening call return so that join() can finish. Destroying a thread that
    // is still joinable would end the program.
    m_server.stop();
    m_thread.join();
  }
  std::string Address() const { return "http://127.0.0.1:" + std::to_string(m_port); }

  std::atomic<int> requests{0};
  std::string lastSheet;
  std::string lastTqx;

 private:
  httplib::Server m_server;
  int m_port = 0;
  std::thread m_thread;
};

// Polls the engine's web server until `done`, for at most about ten seconds.
template <class F>
bool PollUntil(F done) {
  // The condition is tested before each poll, so polling ends as soon as it holds. It is asked
  // once more on return because the last poll may have made it true.
  for (int i = 0; i < 1000 && !done(); ++i) Engine::WebRequests::Main().Poll(10);
  return done();
}

// Takes the two columns that SheetServer sends.
struct Row {
  std::string name;
  int hp = 0;
  static const std::vector<Essentials::SpreadSheets::CSVField<Row>>& CSVFields() {
    static const std::vector<Essentials::SpreadSheets::CSVField<Row>> fields{
        {"name", &Row::name, Essentials::SpreadSheets::CSVColumnAttribute(true)},
        {"hp", &Row::hp, Essentials::SpreadSheets::CSVColumnAttribute("HP")},
    };
    return fields;
  }
};

TEST(SpreadsheetTest, ExportAddressComesFromTheShareLinkAndTheTabName) {
  Spreadsheet sheet("Inimigos da fase 1");
  sheet.SetDriveLink("https://docs.google.com/spreadsheets/d/1AbC-xyz_9/edit#gid=0");
  EXPECT_EQ(sheet.SheetIdentity(), "1AbC-xyz_9");
  EXPECT_EQ(sheet.ExportAddress(),
            "https://docs.google.com/spreadsheets/d/1AbC-xyz_9/gviz/"
            "tq?tqx=out:csv&sheet=Inimigos%20da%20fase%201");
  // The slash at the end of the service address is not doubled in the result.
  sheet.SetServiceAddress("http://127.0.0.1:8080/");
  EXPECT_EQ(sheet.ExportAddress(),
            "http://127.0.0.1:8080/spreadsheets/d/1AbC-xyz_9/gviz/"
            "tq?tqx=out:csv&sheet=Inimigos%20da%20fase%201");
  // The identity is the shortest text between "/d/" and the next "/".
  sheet.SetDriveLink("https://x/d/first/d/second/");
  EXPECT_EQ(sheet.SheetIdentity(), "first");
  sheet.SetDriveLink("https://x/d/a\nb/d/c/");  // not across a line break
  EXPECT_EQ(sheet.SheetIdentity(), "c");
  // An empty identity counts as none, and so does one without a closing slash, as in the next
  // link.
  sheet.SetDriveLink("https://x/d//edit");
  EXPECT_FALSE(sheet.SheetIdentity().has_value());
  sheet.SetDriveLink("https://docs.google.com/spreadsheets/d/noslash");
  EXPECT_FALSE(sheet.SheetIdentity().has_value());
  EXPECT_FALSE(sheet.ExportAddress().has_value());
  EXPECT_EQ(Spreadsheet().Name(), "Spreadsheet");
}

TEST(SpreadsheetTest, DownloadStoresAndLogsTheCsvText) {
  SheetServer server;
  LogCapture log;
  Spreadsheet sheet("Enemies");
  sheet.SetServiceAddress(server.Address());
  sheet.SetDriveLink("https://docs.google.com/spreadsheets/d/sheet123/edit?usp=sharing");
  bool finished = false;
  bool succeeded = false;
  sheet.DownloadFromDrive([&](Spreadsheet& s, bool ok) {
    EXPECT_EQ(&s, &sheet);
    finished = true;
    succeeded = ok;
  });
  EXPECT_FALSE(finished);  // returns at once
  ASSERT_TRUE(PollUntil([&] { return finished; }));
  EXPECT_TRUE(succeeded);
  EXPECT_EQ(server.lastSheet, "Enemies");
  EXPECT_EQ(server.lastTqx, "out:csv");
  EXPECT_EQ(sheet.ToString(), "name,HP\nSlime,5\nBat,2\n");
  // The whole text is logged as one message, not line by line.
  EXPECT_EQ(log.Messages(Engine::LogType::Log),
            (std::vector<std::string>{"name,HP\nSlime,5\nBat,2\n"}));
  auto rows = Essentials::SpreadSheets::SpreadsheetParser::ReadSheet<Row>(sheet.ToString());
  ASSERT_TRUE(rows.has_value());
  ASSERT_EQ(rows->size(), 2u);
  EXPECT_EQ((*rows)[1].name, "Bat");
  EXPECT_EQ((*rows)[1].hp, 2);
}

TEST(SpreadsheetTest, AFailedDownloadKeepsTheOldDataAndSaysWhy) {
  SheetServer server;
  LogCapture log;
  Spreadsheet sheet("Missing");
  sheet.SetServiceAddress(server.Address());
  sheet.SetDriveLink("https://docs.google.com/spreadsheets/d/sheet123/edit");
  sheet.SetData("old");
  bool finished = false;
  // Starts as true, so the false checked below has to come from the callback.
  bool succeeded = true;
  sheet.DownloadFromDrive([&](Spreadsheet&, bool ok) {
    finished = true;
    succeeded = ok;
  });
  ASSERT_TRUE(PollUntil([&] { return finished; }));
  EXPECT_FALSE(succeeded);
  // The body of the 404 answer does not replace the stored text.
  EXPECT_EQ(sheet.ToString(), "old");
  ASSERT_EQ(log.Errors().size(), 1u);
  // The server's port changes between runs, so only a fixed part of the message is compared.
  EXPECT_NE(log.Errors()[0].find("Spreadsheet <Missing> download from"), std::string::npos);
}

TEST(SpreadsheetTest, ALinkWithoutAnIdentitySendsNothing) {
  SheetServer server;
  LogCapture log;
  Spreadsheet sheet("Enemies");
  sheet.SetServiceAddress(server.Address());
  sheet.SetDriveLink("not a link");
  bool succeeded = true;
  sheet.DownloadFromDrive([&](Spreadsheet&, bool ok) { succeeded = ok; });
  // Nothing has been polled yet, so the callback ran inside DownloadFromDrive itself.
  EXPECT_FALSE(succeeded);
  EXPECT_EQ(Engine::WebRequests::Main().ActiveCount(), 0u);
  EXPECT_EQ(server.requests.load(), 0);
  EXPECT_EQ(log.Errors(),
            (std::vector<std::string>{
                "Spreadsheet <Enemies>: the drive link \"not a link\" has no sheet identity "
                "(\"/d/<identity>/\")"}));
}

TEST(SpreadsheetTest, AnAnswerAfterTheAssetIsGoneIsDropped) {
  SheetServer server;
  LogCapture log;
  bool called = false;
  {
    Spreadsheet sheet("Enemies");
    sheet.SetServiceAddress(server.Address());
    sheet.SetDriveLink("https://docs.google.com/spreadsheets/d/sheet123/edit");
    // The sheet is destroyed at the end of this block, with its request still under way.
    sheet.DownloadFromDrive([&](Spreadsheet&, bool) { called = true; });
  }
  // No callback will come to wait for, so the wait ends when no request is active. Only then does
  // an unset flag prove that the answer was dropped.
  ASSERT_TRUE(PollUntil([] { return Engine::WebRequests::Main().ActiveCount() == 0; }));
  EXPECT_FALSE(called);
  EXPECT_TRUE(log.Messages(Engine::LogType::Log).empty());
}

}  // namespace
