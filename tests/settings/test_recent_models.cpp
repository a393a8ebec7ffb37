#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <string>
#include <vector>

#include "bridge/notices.h"
#include "settings/recent_models.h"
#include "settings_fixture.h"

namespace {

// Filenames of a list of entries, in order.
std::vector<std::string> names(int list) {
    std::vector<std::string> out;
    for (int i = 0; i < ds_list_size(list); ++i) out.push_back(rec<Recent>(ds_list_find_value(list, i))->filename);
    return out;
}

struct RecentModels : SettingsTest {
    void SetUp() override {
        SettingsTest::SetUp();
        recent_startup();
    }
    void TearDown() override {
        clock_set_wall(0);
        SettingsTest::TearDown();
    }
    // A user open or save of the model at path.
    void open(const std::string& path, bool temporary = false) {
        record.model_file = path;
        record.model_temporary = temporary;
        record.recent_add_wait = true;
        recent_add();
    }
    int entry(const std::string& filename, double last_opened, bool pinned = false) {
        Recent* r = rec<Recent>(instance_create(obj_recent));
        r->filename = filename;
        r->last_opened = last_opened;
        r->pinned = pinned;
        ds_list_add(record.recent_list, r->id);
        return r->id;
    }
    std::vector<std::string> shown() const { return names(record.recent_list_display); }
};

// Sets the local time zone for a test (TZ, then tzset) and puts the one before back.
struct Zone {
    std::string before;
    bool had = false;
    explicit Zone(const char* tz) {
        if (const char* now = std::getenv("TZ")) {
            before = now;
            had = true;
        }
        setenv("TZ", tz, 1);
        tzset();
    }
    ~Zone() {
        if (had) setenv("TZ", before.c_str(), 1);
        else unsetenv("TZ");
        tzset();
    }
};

// Sets the wall clock to a date (a whole second).
void set_clock(double date) { clock_set_wall(std::round((date - 25569.0) * 86400.0)); }

// Sets the wall clock to a local time of the zone in force.
double set_now(int year, int month, int day, int hour, int minute, int second) {
    const double date = date_create_datetime(year, month, day, hour, minute, second);
    set_clock(date);
    return date;
}

// The recent entry's date as the file holds it.
std::string stored_date(const std::string& file) {
    const std::size_t at = file.find("\"last_opened\"");
    if (at == std::string::npos) return "";
    const std::size_t from = file.find(':', at) + 1, to = file.find(',', from);
    return file.substr(from, to - from);
}

}  // namespace

TEST_F(RecentModels, OpeningPutsTheModelFirstWithANewTimeKeepingItsPin) {
    Zone zone("KVT-3");
    set_now(2024, 3, 13, 12, 0, 0);
    open("/models/a.kvm");
    open("/models/b.kvm");
    const double later = set_now(2024, 3, 13, 12, 5, 0);
    open("/models/a.kvm");
    EXPECT_EQ(names(record.recent_list), (std::vector<std::string>{"/models/a.kvm", "/models/b.kvm"}));
    const Recent* a = rec<Recent>(ds_list_find_value(record.recent_list, 0));
    EXPECT_NEAR(a->last_opened, later, 0.00001);
    EXPECT_FALSE(a->pinned);
    EXPECT_FALSE(record.recent_add_wait);
    EXPECT_EQ(instance_number(obj_recent), 2);

    // Reopening a pinned entry keeps it pinned, first among the pinned, in the file too; a
    // temporary model is never listed.
    const int c = entry("/models/c.kvm", later + 0.0001, true);
    rec<Recent>(ds_list_find_value(record.recent_list, 1))->pinned = true;  // b
    set_now(2024, 3, 13, 12, 10, 0);
    open("/models/b.kvm");
    EXPECT_TRUE(rec<Recent>(ds_list_find_value(record.recent_list, 0))->pinned);
    EXPECT_EQ(shown(), (std::vector<std::string>{"/models/b.kvm", "/models/c.kvm", "/models/a.kvm"}));
    recent_load();
    EXPECT_EQ(shown(), (std::vector<std::string>{"/models/b.kvm", "/models/c.kvm", "/models/a.kvm"}));
    EXPECT_FALSE(instance_exists(c));  // the load made the entries anew
    rec<Recent>(ds_list_find_value(record.recent_list, 2))->remove = true;  // c leaves again
    recent_update();
    open("/tmp/modeltemp/new.kvm", true);
    EXPECT_FALSE(record.recent_add_wait);
    EXPECT_EQ(record.recent_list_amount, 2);

    // Paths that differ only in letter case are different models.
    open("/models/B.kvm");
    EXPECT_EQ(names(record.recent_list), (std::vector<std::string>{"/models/B.kvm", "/models/b.kvm", "/models/a.kvm"}));
    EXPECT_TRUE(logged("Saving recent list: " + data("recent.kvdata")));
}

TEST_F(RecentModels, EveryModeSortsStablyWithThePinnedFirst) {
    entry("/x/beta.kvm", 45000.5);
    entry("/y/Alpha.kvm", 45000.500004);  // the same date within the tolerance
    entry("/z/beta.kvm", 45001);
    entry("/x/alpha.kvm", 44000, true);
    entry("/w/Rho.kvm", -1);
    entry("/v/apple.kvm", 45000.5);
    entry("/u/zeta.kvm", 45002, true);
    const struct { int mode; std::vector<std::string> want; } cases[] = {
        {recent_sort_filename,
         {"/x/alpha.kvm", "/u/zeta.kvm", "/y/Alpha.kvm", "/v/apple.kvm", "/x/beta.kvm", "/z/beta.kvm", "/w/Rho.kvm"}},
        {recent_sort_filename_reverse,
         {"/u/zeta.kvm", "/x/alpha.kvm", "/w/Rho.kvm", "/x/beta.kvm", "/z/beta.kvm", "/v/apple.kvm", "/y/Alpha.kvm"}},
        {recent_sort_date,
         {"/x/alpha.kvm", "/u/zeta.kvm", "/w/Rho.kvm", "/x/beta.kvm", "/y/Alpha.kvm", "/v/apple.kvm", "/z/beta.kvm"}},
        {recent_sort_date_reverse,
         {"/u/zeta.kvm", "/x/alpha.kvm", "/z/beta.kvm", "/x/beta.kvm", "/y/Alpha.kvm", "/v/apple.kvm", "/w/Rho.kvm"}},
    };
    for (const auto& c : cases) {
        record.recent_sort_mode = c.mode;
        recent_update();
        EXPECT_EQ(shown(), c.want) << "mode " << c.mode;
        EXPECT_EQ(record.recent_list_amount, 7);
    }
    // Sorting shows; it does not reorder the list itself.
    EXPECT_EQ(names(record.recent_list).front(), "/x/beta.kvm");
}

TEST_F(RecentModels, RemovedEntriesLeaveBothListsButTheFileOnlyAtTheNextSave) {
    open("/m/one.kvm");
    open("/m/two.kvm");
    const std::string saved = read("recent.kvdata");
    Recent* two = rec<Recent>(ds_list_find_value(record.recent_list, 0));
    two->remove = true;
    rec<Recent>(ds_list_find_value(record.recent_list, 1))->pinned = true;
    recent_update();
    EXPECT_EQ(names(record.recent_list), (std::vector<std::string>{"/m/one.kvm"}));
    EXPECT_EQ(shown(), (std::vector<std::string>{"/m/one.kvm"}));
    EXPECT_EQ(record.recent_list_amount, 1);
    EXPECT_EQ(instance_number(obj_recent), 1);
    EXPECT_EQ(read("recent.kvdata"), saved);

    open("/m/three.kvm");
    recent_load();
    EXPECT_EQ(names(record.recent_list), (std::vector<std::string>{"/m/three.kvm", "/m/one.kvm"}));
    EXPECT_TRUE(rec<Recent>(ds_list_find_value(record.recent_list, 1))->pinned);
}

TEST_F(RecentModels, TheFileIsReadEntryByEntryWithDefaults) {
    const struct { const char* text; std::vector<std::string> names; } cases[] = {
        {R"({ "list": [ { "filename": "/a.kvm", "last_opened": 45000, "pinned": true }, 3, "x", [],
                        { "filename": 7 }, {} ] })",
         {"/a.kvm"}},
        {R"({ "other": [ { "filename": "/a.kvm" } ] })", {}},
        {R"({ "list": { "filename": "/a.kvm" } })", {}},
    };
    for (const auto& c : cases) {
        entry("/stale.kvm", 45000);  // replaced by what the file holds
        write("recent.kvdata", c.text);
        recent_load();
        EXPECT_EQ(names(record.recent_list), c.names) << c.text;
        EXPECT_EQ(instance_number(obj_recent), int(c.names.size())) << c.text;
        EXPECT_EQ(ds_map_count(), 2u) << c.text;  // the decoded tree is gone
    }
    write("recent.kvdata", R"({ "list": [ { "filename": "/a.kvm", "pinned": 1 }, { "filename": "/b.kvm" } ] })");
    recent_load();
    const Recent* a = rec<Recent>(ds_list_find_value(record.recent_list, 0));
    const Recent* b = rec<Recent>(ds_list_find_value(record.recent_list, 1));
    EXPECT_EQ(a->last_opened, -1);
    EXPECT_TRUE(a->pinned);
    EXPECT_FALSE(b->pinned);
    EXPECT_EQ(shown(), (std::vector<std::string>{"/a.kvm", "/b.kvm"}));

    // A file that does not parse, or none at all, leaves the list as it is.
    for (const char* text : {"{ \"list\": [", ""}) {
        write("recent.kvdata", text);
        recent_load();
        EXPECT_EQ(record.recent_list_amount, 2);
    }
    file_delete(data("recent.kvdata"));
    recent_load();
    EXPECT_EQ(names(record.recent_list).size(), 2u);
}

// An entry without a file name to open is left out, and a file listed twice keeps its first
// entry (the list runs newest first) with the pin of either; opening a model listed twice leaves
// one entry of it. Paths that differ in letter case are different models.
TEST_F(RecentModels, EachFileIsListedOnceAndOnlyWithAName) {
    struct Case {
        const char* what;
        const char* list;
        std::vector<std::string> names;
        std::vector<double> dates;
        std::vector<bool> pins;
    } cases[] = {
        {"no file name", R"([ { "filename": 7, "last_opened": 45003, "pinned": true }, { "filename": "" },
            { "filename": "/a.kvm", "last_opened": 45000 }, { "filename": null }, { "pinned": true } ])",
         {"/a.kvm"}, {45000}, {false}},
        {"the older one pinned", R"([ { "filename": "/a.kvm", "last_opened": 45002 },
            { "filename": "/b.kvm", "last_opened": 45001 }, { "filename": "/a.kvm", "last_opened": 45000, "pinned": true } ])",
         {"/a.kvm", "/b.kvm"}, {45002, 45001}, {true, false}},
        {"the newer one pinned", R"([ { "filename": "/a.kvm", "last_opened": 45002, "pinned": true },
            { "filename": "/a.kvm", "last_opened": 45000 } ])",
         {"/a.kvm"}, {45002}, {true}},
        {"letter case", R"([ { "filename": "/a.kvm", "last_opened": 45002 }, { "filename": "/A.kvm", "last_opened": 45001 } ])",
         {"/a.kvm", "/A.kvm"}, {45002, 45001}, {false, false}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        write("recent.kvdata", std::string("{ \"list\": ") + c.list + " }");
        recent_load();
        ASSERT_EQ(names(record.recent_list), c.names);
        EXPECT_EQ(shown().size(), c.names.size());
        EXPECT_EQ(instance_number(obj_recent), int(c.names.size()));
        for (std::size_t i = 0; i < c.names.size(); ++i) {
            const Recent* r = rec<Recent>(ds_list_find_value(record.recent_list, int(i)));
            EXPECT_EQ(r->last_opened, c.dates[i]) << i;
            EXPECT_EQ(r->pinned, c.pins[i]) << i;
        }
    }

    instance_destroy_all();
    ds_list_clear(record.recent_list);
    entry("/m/a.kvm", 45002);
    entry("/m/b.kvm", 45001);
    entry("/m/a.kvm", 45000, true);
    set_clock(45010);
    open("/m/a.kvm");
    EXPECT_EQ(names(record.recent_list), (std::vector<std::string>{"/m/a.kvm", "/m/b.kvm"}));
    EXPECT_EQ(ds_list_size(record.recent_list), 2) << "no entry left behind that is gone";
    EXPECT_EQ(shown(), (std::vector<std::string>{"/m/a.kvm", "/m/b.kvm"}));
    EXPECT_EQ(instance_number(obj_recent), 2);
    EXPECT_TRUE(rec<Recent>(ds_list_find_value(record.recent_list, 0))->pinned);
    const std::string file = read("recent.kvdata");
    EXPECT_EQ(file.find("/m/a.kvm"), file.rfind("/m/a.kvm")) << file;
}

// A list that cannot be read is kept aside, byte for byte, before the next save writes a new one,
// and the user is told where it went; a readable one is neither copied nor told.
TEST_F(RecentModels, AnUnreadableFileIsKeptAsideAndTold) {
    const struct { const char* text; bool unreadable; } cases[] = {
        {"{ \"list\": [", true},
        {"", true},
        {"[ { \"filename\": \"/a.kvm\" } ]", true},
        {R"({ "other": [ { "filename": "/a.kvm" } ] })", true},
        {R"({ "list": [ { "filename": "/a.kvm" } ] })", false},
        {R"({ "list": [] })", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.text);
        notices_reset();
        file_delete(data("recent.kvdata.unreadable"));
        write("recent.kvdata", c.text);
        recent_startup();
        open("/m/new.kvm");
        EXPECT_EQ(file_exists(data("recent.kvdata.unreadable")), c.unreadable);
        if (c.unreadable) {
            EXPECT_EQ(read("recent.kvdata.unreadable"), c.text);
        }
        EXPECT_NE(read("recent.kvdata").find("/m/new.kvm"), std::string::npos);
        const std::vector<Notice> told = notices_take();
        ASSERT_EQ(told.size(), c.unreadable ? 1u : 0u);
        if (c.unreadable) {
            EXPECT_EQ(told[0].key, "snackbarrecentunreadable");
            EXPECT_EQ(told[0].value, data("recent.kvdata.unreadable"));
        }
    }
}

// A list that cannot be written is told once, however often it is tried, and again only after a
// write has worked in between, which withdraws the notice.
TEST_F(RecentModels, AFailedWriteIsToldOnce) {
    std::filesystem::create_directory(data("recent.kvdata"));  // no file can take its place
    open("/m/a.kvm");
    open("/m/b.kvm");
    EXPECT_EQ(notices_take().size(), 1u);
    std::filesystem::remove(data("recent.kvdata"));
    open("/m/c.kvm");
    const std::vector<Notice> withdrawn = notices_take();
    ASSERT_EQ(withdrawn.size(), 1u);
    EXPECT_TRUE(withdrawn[0].withdrawn);
    EXPECT_EQ(withdrawn[0].key, "snackbarrecentsavefailed");
    std::filesystem::remove(data("recent.kvdata"));
    std::filesystem::create_directory(data("recent.kvdata"));
    open("/m/d.kvm");
    const std::vector<Notice> told = notices_take();
    ASSERT_EQ(told.size(), 1u);
    EXPECT_EQ(told[0].key, "snackbarrecentsavefailed");
    EXPECT_EQ(told[0].value, data("recent.kvdata"));
}

// Another window writes the list too: what it changed in the file since this window read or
// wrote it comes in before each save, and this window's own changes stay.
TEST_F(RecentModels, EachSaveTakesInWhatAnotherWindowWroteMeanwhile) {
    write("recent.kvdata", R"({ "list": [
        { "filename": "/m/mine.kvm", "last_opened": 45003, "pinned": false },
        { "filename": "/m/theirs.kvm", "last_opened": 45002, "pinned": false },
        { "filename": "/m/pin.kvm", "last_opened": 45001, "pinned": false },
        { "filename": "/m/kept.kvm", "last_opened": 45000, "pinned": false } ] })");
    recent_startup();
    // The other window removes one entry, pins one, opens one again and adds one.
    write("recent.kvdata", R"({ "list": [
        { "filename": "/m/new.kvm", "last_opened": 45006, "pinned": false },
        { "filename": "/m/kept.kvm", "last_opened": 45005, "pinned": false },
        { "filename": "/m/mine.kvm", "last_opened": 45003, "pinned": false },
        { "filename": "/m/pin.kvm", "last_opened": 45001, "pinned": true } ] })");
    // This window removes one and opens one.
    Recent* mine = rec<Recent>(ds_list_find_value(record.recent_list, 0));
    ASSERT_EQ(mine->filename, "/m/mine.kvm");
    mine->remove = true;
    set_clock(45010);
    open("/m/opened.kvm");
    const std::vector<std::string> expected = {"/m/opened.kvm", "/m/new.kvm", "/m/kept.kvm", "/m/pin.kvm"};
    recent_load();
    EXPECT_EQ(names(record.recent_list), expected);
    const Recent* pin = rec<Recent>(ds_list_find_value(record.recent_list, 3));
    EXPECT_TRUE(pin->pinned);
    EXPECT_NEAR(rec<Recent>(ds_list_find_value(record.recent_list, 2))->last_opened, 45005, 0.00001);

    // Nothing changed elsewhere: a save writes what this window holds, its pins included.
    rec<Recent>(ds_list_find_value(record.recent_list, 3))->pinned = false;
    EXPECT_TRUE(recent_save());
    recent_load();
    EXPECT_EQ(names(record.recent_list), expected);
    EXPECT_FALSE(rec<Recent>(ds_list_find_value(record.recent_list, 3))->pinned);

    // A model listed twice is read as its first entry with either one's pin, and keeps that
    // entry as it was, save after save, while nothing changes elsewhere.
    write("recent.kvdata", R"({ "list": [
        { "filename": "/m/twice.kvm", "last_opened": 45001.2, "pinned": false },
        { "filename": "/m/twice.kvm", "last_opened": 45000.5, "pinned": true } ] })");
    recent_load();
    set_clock(45011);
    open("/m/opened.kvm");
    EXPECT_TRUE(recent_save());
    recent_load();
    EXPECT_EQ(names(record.recent_list), (std::vector<std::string>{"/m/opened.kvm", "/m/twice.kvm"}));
    const Recent* twice = rec<Recent>(ds_list_find_value(record.recent_list, 1));
    EXPECT_NEAR(twice->last_opened, 45001.2, 0.00001);
    EXPECT_TRUE(twice->pinned);
}

// The list and the settings are written into files of their own: a link at their names, to a
// file outside the folder or to none, is replaced and what it named stays as it was.
TEST_F(RecentModels, TheListAndTheSettingsReplaceALinkAtTheirFile) {
    namespace fs = std::filesystem;
    const std::string outside = test_temp_folder();
    ASSERT_TRUE(file_write_text(outside + "bashrc", "the user's own"));
    for (const std::string& target : {outside + "bashrc", outside + "none"}) {
        SCOPED_TRACE(target);
        for (const char* name : {"recent.kvdata", "settings.kvdata"}) {
            fs::remove(data(name));
            fs::create_symlink(target, data(name));
        }
        recent_startup();
        open("/m/a.kvm");
        settings_save();
        EXPECT_NE(read("recent.kvdata").find("/m/a.kvm"), std::string::npos);
        EXPECT_NE(read("settings.kvdata").find("\"format\""), std::string::npos);
        for (const char* name : {"recent.kvdata", "settings.kvdata"}) EXPECT_FALSE(fs::is_symlink(data(name))) << name;
    }
    std::string text;
    file_read_text(outside + "bashrc", text);
    EXPECT_EQ(text, "the user's own");
    EXPECT_FALSE(fs::exists(outside + "none"));
}

TEST_F(RecentModels, PathsAreWrittenAndReadBackUnchanged) {
    const std::string path = "/home/zoé/\"quoted\" folder\\sub/mod\xc3\xa8le\ttab.kvm";
    open(path);
    const std::string file = read("recent.kvdata");
    EXPECT_NE(file.find("zoé/\\\"quoted\\\" folder\\\\sub"), std::string::npos) << file;
    instance_destroy_all();
    ds_list_clear(record.recent_list);
    recent_load();
    ASSERT_EQ(record.recent_list_amount, 1);
    EXPECT_EQ(rec<Recent>(ds_list_find_value(record.recent_list, 0))->filename, path);
}

TEST_F(RecentModels, TimeTextsSayWhenTheModelWasLastOpened) {
    Zone zone("KVT-3");
    const double minute = 1.0 / 1440, hour = 1.0 / 24;
    auto at = [](int y, int mo, int d, int h, int mi) { return date_create_datetime(y, mo, d, h, mi, 0); };
    struct Case {
        const char* what;
        double now, date;
        std::string want;
    } cases[] = {
        {"30 s ago", at(2024, 3, 13, 12, 0), at(2024, 3, 13, 12, 0) - 30.0 / 86400, text_get("recentlastopenedrecently")},
        {"a moment ahead", at(2024, 3, 13, 12, 0), at(2024, 3, 13, 12, 0) + 0.000005,
         text_get("recentlastopenedrecently")},
        {"5.9 min ago", at(2024, 3, 13, 12, 0), at(2024, 3, 13, 12, 0) - 5.9 * minute,
         text_get("recentlastopenedminutes", 5)},
        {"30 min to the second", at(2024, 3, 13, 12, 30), at(2024, 3, 13, 12, 0) + 0.5 / 86400,
         text_get("recentlastopenedminutes", 30)},
        {"5.5 h ago", at(2024, 3, 13, 12, 0), at(2024, 3, 13, 12, 0) - 5.5 * hour, text_get("recentlastopenedhours", 5)},
        {"23.5 h ago, the day before, same week", at(2024, 3, 13, 12, 0), at(2024, 3, 13, 12, 0) - 23.5 * hour,
         text_get("recentlastopenedyesterday")},
        {"across midnight, same week", at(2024, 3, 14, 0, 1), at(2024, 3, 13, 23, 59),
         text_get("recentlastopenedyesterday")},
        {"across a week change", at(2024, 3, 10, 0, 1), at(2024, 3, 9, 23, 59), text_get("recentlastopenedlastweek")},
        {"31 December to 2 January", at(2024, 1, 2, 12, 0), at(2023, 12, 31, 12, 0),
         text_get("recentlastopenedlastweek")},
        {"2 days ago, same week", at(2024, 3, 13, 12, 0), at(2024, 3, 11, 12, 0), text_get("recentlastopeneddays", 2)},
        {"13 days ago", at(2024, 3, 13, 12, 0), at(2024, 2, 29, 12, 0), text_get("recentlastopenedlastweek")},
        {"20 days ago", at(2024, 3, 13, 12, 0), at(2024, 2, 22, 12, 0), text_get("recentlastopeneddate", 22, 2, 2024)},
        {"a day ahead", at(2024, 3, 13, 12, 0), at(2024, 3, 14, 12, 0), text_get("recentlastopenedfuture")},
        {"-1", at(2024, 3, 13, 12, 0), -1, text_get("recentlastopenednever")},
        {"0", at(2024, 3, 13, 12, 0), 0, text_get("recentlastopenednever")},
        {"far ahead", at(2024, 3, 13, 12, 0), 1e300, text_get("recentlastopenedfuture")},
        {"far back", at(2024, 3, 13, 12, 0), -1e300, text_get("recentlastopenednever")},
    };
    for (const auto& c : cases) {
        set_clock(c.now);
        ASSERT_NEAR(date_current_datetime(), c.now + 0.5 / 86400, 1e-9) << c.what;
        EXPECT_EQ(recent_time_string(c.date), c.want) << c.what;
    }
    EXPECT_EQ(text_get("recentlastopenedminutes", 5), "5 minutes ago");
}

// A date is the moment in universal time, to the second plus half a second: the same number in
// every time zone, read back in the zone of the day.
TEST_F(RecentModels, DatesAreTheSameMomentInEveryTimeZone) {
    const double unix_now = 1710000000.25;  // 2024-03-09 16:00:00.25 universal time
    const double stored = (1710000000 + 0.5) / 86400 + 25569;
    clock_set_wall(unix_now);
    struct Case {
        const char* zone;
        int day, hour;
    } cases[] = {{"Asia/Tokyo", 10, 1}, {"America/New_York", 9, 11}};
    std::vector<std::string> files;
    for (const Case& c : cases) {
        Zone zone(c.zone);
        EXPECT_EQ(date_current_datetime(), stored) << c.zone;
        open("/m/a.kvm");
        EXPECT_EQ(rec<Recent>(ds_list_find_value(record.recent_list, 0))->last_opened, stored) << c.zone;
        files.push_back(stored_date(read("recent.kvdata")));
        EXPECT_EQ(date_get_day(stored), c.day) << c.zone;
        EXPECT_EQ(date_get_hour(stored), c.hour) << c.zone;
        EXPECT_EQ(date_get_minute(stored), 0) << c.zone;
    }
    EXPECT_EQ(files[0], files[1]);
    EXPECT_EQ(files[0], " 45360.66667");

    // Opened in New York, looked at in Tokyo half an hour later.
    {
        Zone zone("Asia/Tokyo");
        clock_set_wall(unix_now + 1800);
        EXPECT_EQ(recent_time_string(stored), text_get("recentlastopenedminutes", 30));
    }
}

// Across a daylight-saving change the texts count the time that passed, not the clock's jump.
TEST_F(RecentModels, TimeTextsAcrossADaylightSavingChange) {
    Zone zone("America/New_York");
    struct Case {
        const char* what;
        double opened, now;  // universal seconds
        std::string want;
    } cases[] = {
        {"01:30 EST to 03:45 EDT", 1710052200, 1710056700, text_get("recentlastopenedhours", 1)},
        {"01:50 EDT to 01:10 EST", 1730613000, 1730614200, text_get("recentlastopenedminutes", 20)},
    };
    for (const Case& c : cases) {
        clock_set_wall(c.opened);
        open("/m/a.kvm");
        const double opened = rec<Recent>(ds_list_find_value(record.recent_list, 0))->last_opened;
        clock_set_wall(c.now);
        EXPECT_EQ(recent_time_string(opened), c.want) << c.what;
    }
}
