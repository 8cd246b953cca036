/*
 * Checks a JSON tree kept by a live server and addressed by path: how values are normalised, what
 * a write replaces, which input is refused and what each token may reach. Tests write through Put
 * or Ask, read back with Get, and compare Export where nothing may have changed.
 */
#include "base/text.h"
#include "server/running_server.h"

namespace zendalo::server {
namespace {

class ServerDatabase : public RunningServer {
protected:
    static std::string Node(const std::string& path, const std::string& token = "operator") {
        return "/db/" + path + ".json?auth=" + token;
    }

    std::string Get(const std::string& path) { return Ask("GET", Node(path)).Dump(); }
    std::string Put(const std::string& path, const std::string& json) { return Ask("PUT", Node(path), json).Dump(); }
    // Unlike Get, this shows priorities too, which makes it the check on the whole stored state.
    std::string Export() { return Ask("GET", Node("") + "&format=export").Dump(); }
};

TEST_F(ServerDatabase, StoresValuesAsTheHostedServiceDoes) {
    // Nulls, empty arrays and empty objects vanish, together with parents they leave empty. Twelve
    // elements prove that indices sort as numbers, since as text 10 comes before 2. One value at
    // index 3 reads back as an object, while two values in three places stay an array. Keys follow
    // the bytes of the whole path: "a-b" (0x2D), then "a/x" (0x2F), then "a0" (0x30).
    const std::pair<const char*, const char*> cases[] = {
        {R"({"c":"","b":0,"a":false})", R"({"a":false,"b":0,"c":""})"},
        {R"({"a":null,"b":[],"c":{"d":{}},"e":1.0,"f":0.1})", R"({"e":1,"f":0.1})"},
        {R"({"a":{"b":[null]}})", "null"},
        {"[0,1,2,3,4,5,6,7,8,9,10,11]", "[0,1,2,3,4,5,6,7,8,9,10,11]"},
        {"[1,{},3,null]", "[1,null,3]"},
        {"[null,null,null,1]", R"({"3":1})"},
        {R"({"0":1,"01":2})", R"({"0":1,"01":2})"},
        {R"({"2147483647":1})", R"({"2147483647":1})"},
        {R"({"a":{"b":1},"a":2})", R"({"a":2})"},
        {R"({"a":{"x":1},"a-b":2,"a0":3,"이름":"ខ្មែរ"})", R"({"a-b":2,"a":{"x":1},"a0":3,"이름":"ខ្មែរ"})"},
        {R"("100%20")", R"("100%20")"},
    };
    for (const auto& [written, read] : cases) {
        EXPECT_EQ(Put("n", written), read);
        EXPECT_EQ(Get("n"), read);
    }
}

TEST_F(ServerDatabase, AWriteReplacesItsNodeAndNothingBeside) {
    Put("", R"({"a":{"old":1},"a-b":2,"a0":3})");
    Put("a", R"({"x":1,"y":2})");
    Put("a/x/deep", "true");
    Put("a/y/absent", "null");
    Restart();
    EXPECT_EQ(Get("a"), R"({"x":{"deep":true},"y":2})");
    // Removing both leaves empties a, which then disappears, while its neighbours with the same
    // first letter stay.
    for (const char* path : {"a/x/deep", "a/y"}) Ask("DELETE", Node(path));
    EXPECT_EQ(Get(""), R"({"a-b":2,"a0":3})");
}

TEST_F(ServerDatabase, APriorityIsHiddenAndLivesAsLongAsItsNode) {
    Put("r", R"({"state":"requested",".priority":"99920240501"})");
    // Writing a child keeps r's priority, and so does deleting an absent one. It goes once the
    // last child is deleted, and a priority without a value stores nothing.
    Put("r/state", R"("ready")");
    Ask("DELETE", Node("r/absent"));
    EXPECT_EQ(Get("r"), R"({"state":"ready"})");
    EXPECT_EQ(Export(), R"({"r":{".priority":"99920240501","state":"ready"}})");
    Ask("DELETE", Node("r/state"));
    Put("s", R"({".priority":1})");
    EXPECT_EQ(Export(), "null");
}

TEST_F(ServerDatabase, BadPathsAndValuesChangeNothing) {
    Put("users/iOS/a", "1");
    std::string tooDeep = "a";
    // Ends with 33 keys, the same depth that 32 nested arrays in a body reach under users.
    for (int level = 1; level < 33; ++level) tooDeep += "/a";
    // The percent cases include bytes that never occur in UTF-8, an overlong slash (C0 AF), a
    // surrogate (ED A0 80) and a sequence cut short (E2 82).
    for (const std::string& path : std::vector<std::string>{"users/iOS/", "users//a", "/users", "/", "a.b", "a%23",
                                                            "a$", "a%0a", "a%00", "a%FE", "a%FF", "a%C0%AF",
                                                            "a%ED%A0%80", "a%E2%82", tooDeep, std::string(769, 'a')}) {
        EXPECT_TRUE(IsRefused(Send("PUT", Node(path), "2"), 400)) << path;
        EXPECT_TRUE(IsRefused(Send("DELETE", Node(path)), 400)) << path;
    }
    // A good key precedes the bad one in the third body, so a write that stops half way would show
    // in Export. The explicit lengths keep the NUL bytes in the text.
    for (const std::string& body :
         std::vector<std::string>{"", "{", R"({"ok":1,"a/b":1})", R"({"":1})", R"({"a":1,".priority":[]})",
                                  std::string(32, '[') + "1" + std::string(32, ']'), std::string("{\"a\":1}\0junk", 12),
                                  std::string("2\0", 2)})
        EXPECT_TRUE(IsRefused(Send("PUT", Node("users"), body), 400)) << body;
    EXPECT_EQ(Export(), R"({"users":{"iOS":{"a":1}}})");
}

TEST_F(ServerDatabase, TheDeviceTokenReachesOneDevicesNodeAndListsNothing) {
    for (const auto& [path, value] : std::vector<std::pair<std::string, std::string>>{
             {"users/Android/a", "1"},
             {"users/iOS/a/updateDateTime", "1"},
             {"report_survey_data/iOS/a", "1"},
             {"recovery_info/iOS/a", R"({"state":"requested"})"},
             {"user_derived_question_data_by_date/2024-04-30/iOS/a", "1"}}) {
        Ask("PUT", Node(path, "device"), value);
        EXPECT_EQ(Ask("GET", Node(path, "device")).Dump(), value);
    }
    const std::string before = Export();
    const auto expectRefused = [this](const std::string& node) {
        EXPECT_TRUE(IsRefused(Send("PUT", node, "2"), 401)) << node;
        for (const char* method : {"GET", "DELETE"}) EXPECT_TRUE(IsRefused(Send(method, node), 401)) << node;
    };
    for (const char* path : {"", "users", "users/iOS", "users/Toaster/a", "other/iOS/a",
                             "user_derived_question_data_by_date/2024-04-30/iOS"})
        expectRefused(Node(path, "device"));
    for (const std::string& token : {std::string(), std::string("devic"), key}) expectRefused(Node("users/Android/a", token));
    EXPECT_TRUE(IsRefused(Send("DELETE", Node("users/iOS/", "device")), 400));
    EXPECT_EQ(Export(), before);

    settings.operatorToken = "";
    Restart();
    expectRefused(Node("", ""));
}

TEST_F(ServerDatabase, RefusesWritesBeyondTheStatedLimitsAndKeepsWhatWasThere) {
    constexpr int mostValues = 50'000, mostTextBytes = 16 << 10, mostBodyBytes = 1 << 20;
    const auto values = [](int count, const std::string& prefix = "v") {
        std::string object = "{";
        for (int i = 0; i < count; ++i) object += (i ? ",\"" : "\"") + prefix + std::to_string(i) + "\":1";
        return object + "}";
    };
    const auto text = [](int bytes) { return '"' + std::string(bytes, 'x') + '"'; };
    const std::string node = "users/Android/a";
    Ask("PUT", Node(node + "/name", "device"), text(mostTextBytes));
    // With the name this makes 1 + 49,999 = 50,000 values, exactly the limit, so the two sent to
    // more would take the device's node to 50,002.
    Ask("PUT", Node(node + "/values", "device"), values(mostValues - 1));
    // Each body breaks a limit of its own: 50,001 values take about 550 kB, well under the 1 MiB
    // for a body, and the padded 1 is tiny as a value but one byte too long as a body.
    const std::pair<std::string, std::string> refused[] = {
        {node, values(mostValues + 1)},
        {node + "/name", text(mostTextBytes + 1)},
        {node + "/name", "1" + std::string(mostBodyBytes, ' ')},
        {node + "/more", values(2, "w")},  // The device's node would hold too many.
    };
    for (const auto& [path, body] : refused)
        EXPECT_TRUE(IsRefused(Send("PUT", Node(path, "device"), body), 413)) << path << " " << body.size();
    EXPECT_EQ(Get(node + "/name").size(), mostTextBytes + 2);
    EXPECT_EQ(Ask("GET", Node(node + "/values", "device")).AsObject().size(), mostValues - 1);
    // The whole node replaced stays within them.
    Ask("PUT", Node(node, "device"), values(mostValues));
}

TEST_F(ServerDatabase, ADeviceMayAskForRecoveryAndMarkItDoneButOnlyTheOperatorsAnswer) {
    const std::string node = "recovery_info/Android/a";
    const std::string request =
        R"({"state":"requested","contentsCount":"14","weekdayContentsCount":0,"weekendContentsCount":0,)"
        R"("areAllCleared":true,"availableSessionCount":0,".priority":"99920240501"})";
    Ask("PUT", Node(node, "device"), request);
    // Similar changes are tried at a child path and inside a replacement of the whole node, so a
    // check on the path alone would let some through.
    const std::pair<std::string, std::string> answers[] = {
        {node + "/state", R"("ready")"},
        {node + "/weekdayContentsCount", "70"},
        {node + "/areAllCleared", "false"},
        {node + "/other", "1"},
        {node, ReplaceAll(request, "requested", "ready")},
        {node, ReplaceAll(request, R"("weekendContentsCount":0)", R"("weekendContentsCount":30)")},
        {node, ReplaceAll(request, "true", "false")},
        {node, R"({"weekdayContentsCount":70})"},
    };
    for (const auto& [path, value] : answers)
        EXPECT_TRUE(IsRefused(Send("PUT", Node(path, "device"), value), 401)) << path << " " << value;
    EXPECT_TRUE(IsRefused(Send("DELETE", Node(node, "device")), 401));
    EXPECT_EQ(Get(node + "/state"), R"("requested")");

    // After the operator's answer the device may still move the state to completed, and the count
    // of 10 stays.
    for (const auto& [path, value] : {std::pair{"/weekdayContentsCount", "10"}, {"/state", R"("ready")"}})
        Put(node + path, value);
    EXPECT_EQ(Ask("PUT", Node(node + "/state", "device"), R"("completed")").Dump(), R"("completed")");
    EXPECT_EQ(Get(node + "/weekdayContentsCount"), "10");
    // The word ready is restricted under recovery_info, not under users.
    Ask("PUT", Node("users/Android/a/state", "device"), R"("ready")");
}

}  // namespace
}  // namespace zendalo::server
