#include <algorithm>
#include <string>
#include <vector>

#include "model/model_fixture.h"
#include "model/save_ids.h"
#include "model/texture_record.h"

namespace {

using SaveIds = ModelTest;

// The next 16 characters the generator gives, drawn as save ids are.
std::string draw_id() {
    std::string id;
    for (int i = 0; i < 16; ++i) {
        int digit = irandom_range('0', '9');
        int letter = irandom_range('A', 'Z');
        id += char(choose(digit, letter));
    }
    return id;
}

}  // namespace

TEST_F(SaveIds, OneSeedGivesOneId) {
    save_id_seed = 777;
    const std::string first = save_id_create();
    EXPECT_EQ(save_id_seed, 778);
    save_id_seed = 777;
    EXPECT_EQ(save_id_create(), first);  // nothing holds it, so it comes again

    save_id_seed = 777;
    ModelElement& a = block(noone);
    ModelElement& b = block(noone);
    EXPECT_EQ(a.save_id.str(), first);
    EXPECT_NE(b.save_id.str(), first);
    EXPECT_EQ(save_id_seed, 779);
}

TEST_F(SaveIds, AClashDrawsOnFromTheSameSequence) {
    save_id_seed = 4242;
    ModelElement& held = block(noone);
    random_set_seed(4242);
    const std::string first = draw_id(), second = draw_id();
    ASSERT_EQ(held.save_id.str(), first);

    save_id_seed = 4242;
    EXPECT_EQ(save_id_create(), second);
    EXPECT_EQ(save_id_seed, 4243);  // once per call, however many tries
}

TEST_F(SaveIds, FindAndGet) {
    ModelElement& el = part(root());
    Texture& tex = *instance_new<Texture>();
    const std::string el_id = el.save_id, tex_id = tex.save_id;
    struct Case {
        Value id;
        int found;
    } cases[] = {
        {Value(noone), noone}, {Value(12), noone}, {Value(""), noone}, {Value("root"), root()},
        {Value("ROOT"), noone}, {Value(el_id), el.id},  {Value(tex_id), tex.id},
        {Value(double(el.id)), noone},  // a record id is not a save id
    };
    for (const Case& c : cases) EXPECT_EQ(save_id_find(c.id), c.found) << c.id.str() << c.id.num;

    EXPECT_EQ(save_id_get(noone), "");
    EXPECT_EQ(save_id_get(root()), "root");
    EXPECT_EQ(save_id_get(Value("")), "");
    EXPECT_EQ(save_id_get(Value(el_id)), "");
    EXPECT_EQ(save_id_get(Value(double(tex.id))), tex_id);
    EXPECT_EQ(save_id_get(instance_create(obj_panel)), "");  // a record without one
    for (int id : {el.id, tex.id}) {
        instance_destroy(id);
        EXPECT_EQ(save_id_get(id), "");
    }
    EXPECT_EQ(save_id_find(el_id), noone);
    EXPECT_EQ(save_id_find(tex_id), noone);
}

TEST_F(SaveIds, ARecordGivenAnOldIdBackIsFoundByIt) {
    ModelElement& removed = block(noone);
    const std::string old_id = removed.save_id;
    instance_destroy(removed.id);
    ModelElement& restored = block(noone);
    const std::string fresh = restored.save_id;
    restored.save_id = old_id;  // as undo restores a removed element
    EXPECT_EQ(save_id_find(old_id), restored.id);
    EXPECT_EQ(save_id_find(fresh), noone);
    EXPECT_EQ(save_id_get(restored.id), old_id);

    // Two holders of one id: the root before elements, the newest element before older ones.
    ModelElement& twin = block(noone);
    twin.save_id = old_id;
    EXPECT_EQ(save_id_find(old_id), twin.id);
    twin.save_id = "root";
    EXPECT_EQ(save_id_find("root"), root());
}

TEST_F(SaveIds, LookupsMatchASearchOverEveryRecordThroughGrowthAndManyRemovals) {
    // What a walk over all records finds: the root, else the newest element, else the newest texture.
    auto searched = [this](const std::string& id) {
        if (app_root()->save_id == id) return root();
        int found = noone;
        with_all<ModelElement>([&](ModelElement& el) { found = std::max(found, el.save_id == id ? el.id : noone); });
        if (found == noone)
            with_all<Texture>([&](Texture& tex) { found = std::max(found, tex.save_id == id ? tex.id : noone); });
        return found;
    };
    std::vector<std::string> ids;
    std::vector<int> alive;
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 300; ++i) {
            ModelElement& el = block(noone);
            alive.push_back(el.id);
            ids.push_back(el.save_id);
            // Some share an id with an older element or with a texture.
            if (i % 7 == 0) el.save_id = ids[ids.size() / 2];
            if (i % 50 == 0) instance_new<Texture>()->save_id = ids.back();
        }
        // Most go again, as a remove of nearly everything does.
        std::vector<int> kept;
        for (std::size_t i = 0; i < alive.size(); ++i)
            if (i % 5 == 0) kept.push_back(alive[i]);
            else instance_destroy(alive[i]);
        alive = kept;
        for (const std::string& id : ids) ASSERT_EQ(save_id_find(id), searched(id)) << id << " round " << round;
    }
}

TEST_F(SaveIds, AnyTextIsKeptFoundAndGivenUpWhateverItsLength) {
    // Drawn ids fit in the record; longer texts and ones holding a zero character do not.
    const std::string texts[] = {"r", std::string(15, 'A'), std::string(16, 'B'), std::string(17, 'C'),
                                 std::string(40, 'D'), std::string("ZERO\0IN", 7), std::string(1, '\0'),
                                 std::string(16, 'B') + '\0'};
    ModelElement& el = block(noone);
    for (const std::string& text : texts) {
        SCOPED_TRACE(text.size());
        const std::string before = el.save_id;
        el.save_id = text;
        EXPECT_EQ(el.save_id.str(), text);
        EXPECT_TRUE(el.save_id == text);
        EXPECT_EQ(save_id_find(text), el.id);
        EXPECT_EQ(save_id_get(el.id), text);
        EXPECT_EQ(save_id_find(before), noone);
    }
    el.save_id = "";
    EXPECT_EQ(el.save_id.str(), "");
    for (const std::string& text : texts) EXPECT_EQ(save_id_find(text), noone) << text.size();
    // A long text given up with the record leaves nothing to find.
    el.save_id = texts[4];
    instance_destroy(el.id);
    EXPECT_EQ(save_id_find(texts[4]), noone);
}
