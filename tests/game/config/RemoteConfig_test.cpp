// The game started with --config-server: its configuration comes from the server, else from the
// cache of the last download, else the packaged default; the log says which.

#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <string>

#include "HeadlessApp.h"
#include "LoopbackServer.h"
#include "daymerge_tools/ConfigServer.h"
#include "engine/app/EngineState.h"
#include "engine/resources/Resources.h"
#include "game/GameApp.h"
#include "game/config/IConfigService.h"
#include "game/config/RemoteConfigLoading.h"
#include "game/startup/ServiceLocator.h"

namespace game {
namespace {

namespace fs = std::filesystem;

// Plays several starts of the game against one data folder, so a configuration downloaded in one
// start can be found by the next. The server's files lie in a subfolder of that same data folder.
class RemoteConfigBoot : public engine::test::HeadlessAppTest {
protected:
    void SetUp() override {
        root = app.DataDir() / "server";
        fs::create_directories(root / "daymerge");
        // The index maps "*" to "5", and the text written below is stored as 5.json to match.
        std::ofstream(root / "index.json") << R"({"daymerge": {"*": "5"}})";
        std::string text = engine::Resources::LoadText("Configs/GameConfig").value_or("");
        const std::string from = "\"variant\": \"Default\"";
        // Stops here if the packaged text no longer holds this exact spelling; replace would
        // otherwise throw on npos.
        ASSERT_NE(text.find(from), std::string::npos);
        text.replace(text.find(from), from.size(), "\"variant\": \"FromServer\"");
        std::ofstream(root / "daymerge" / "5.json") << text;
    }
    void TearDown() override {
        engine::test::HeadlessAppTest::TearDown();
        ServiceLocator::Clear();
        // Null in a test that never called StartServer.
        if (server) server->Stop();
    }

    std::string StartServer() {
        daymerge_tools::ConfigServerOptions options;
        options.root = root;
        server = std::make_unique<daymerge_tools::ConfigServer>(options);
        EXPECT_TRUE(server->Start());
        return server->Url();
    }
    /// A start of the game, as a new process makes it.
    std::string BootVariant(const std::string& configServer) {
        // Clears the state held in memory but leaves the data folder alone, so what was cached on
        // disk is all that carries over from an earlier start.
        engine::ResetEngineState();
        ServiceLocator::Clear();
        GameOptions options;
        options.dataDir = app.DataDir();
        options.seed = 1;
        options.configServer = configServer;
        // The marker matches no variant name, so a failed boot shows up in the comparison instead
        // of as a null dereference below.
        if (!GameApp::Boot(options)) return "<no boot>";
        app.RunFrames(2);
        return ServiceLocator::Get<IConfigService>()->ConfigData()->variant;
    }

    fs::path root;
    std::unique_ptr<daymerge_tools::ConfigServer> server;
};

TEST_F(RemoteConfigBoot, TheGameRunsOnTheServersConfigurationThenOnItsCache) {
    // Nothing listens on this port, which stands for a server that cannot be reached.
    const std::string refused = "http://127.0.0.1:" + std::to_string(engine::test::LoopbackServer::ClosedPort());
    EXPECT_EQ(BootVariant(refused), "Default") << "nothing cached yet: the packaged default";
    EXPECT_EQ(BootVariant(StartServer()), "FromServer");
    server->Stop();
    EXPECT_EQ(BootVariant(refused), "FromServer") << "the cache of the last download";
    const std::string offline = BootVariant("");
    // Either packaged variant may be drawn here, but neither "FromServer" nor "Default" may
    // appear: the cache is left aside when no server is given.
    EXPECT_TRUE(offline == "Relaxed" || offline == "Paced") << offline << ": without --config-server, as ever";
}

TEST(RemoteConfigLoading, RefusesAnAddressThatIsNotHttpsOrThisMachine) {
    // In turn: plain http to another host, a wrong scheme on the loopback address, no scheme, and
    // an empty text.
    for (const char* url : {"http://example.com", "ftp://127.0.0.1", "127.0.0.1:8080", ""}) {
        const RemoteConfigResult result = LoadRemoteConfig(url);
        EXPECT_EQ(result.configData, nullptr) << url;
        EXPECT_NE(result.error.find("--config-server"), std::string::npos) << result.error;
    }
}

}  // namespace
}  // namespace game
