#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "history/element_actions.h"
#include "history/history_fixture.h"
#include "history/history_save.h"
#include "model/shape_vbuffer.h"
#include "model/texture_record.h"
#include "model/vbuffers.h"
#include "model/vertex_format.h"
#include "runtime/images.h"
#include "runtime/sprites.h"
#include "runtime/vertex_buffers.h"
#include "settings/settings_state.h"

namespace {

// Removed shapes whose buffers wait in the history for the undo that brings them back.
struct KeptVbuffers : HistoryTest {
    int buffers_before = 0;
    Texture* tex = nullptr;
    ModelElement *bent = nullptr, *plain = nullptr, *kept = nullptr;

    void SetUp() override {
        HistoryTest::SetUp();
        if (vertex_format < 0) vertex_format_startup();
        buffers_before = vertex_buffer_count();
    }
    void TearDown() override {
        HistoryTest::TearDown();
        // Elements and copies went with their records, and every buffer with them.
        EXPECT_EQ(vertex_buffer_count(), buffers_before);
    }

    static int image_sprite(std::uint8_t alpha_of_corner) {
        Image image;
        image.width = image.height = 4;
        image.pixels.assign(4 * 4 * 4, 255);
        image.pixels[3] = alpha_of_corner;
        return sprite_create_from_image(image);
    }
    // A bent part with a block, a plane and a textured 3D plane; a plain part with a textured
    // block inside a child part; a part left standing.
    void make_model() {
        tex = instance_new<Texture>();
        tex->sprite = image_sprite(255);
        bent = &named_part(root(), "bent");
        for (auto [id, v] : {std::pair{BEND_AXIS_X, 1.0}, {BEND_ANGLE_X, 70.0}, {BEND_OFFSET, 4.0},
                             {BEND_PART, double(bend_part_upper)}})
            bent->value[std::size_t(id)] = v;
        make(el_type_block, bent->id).value[SIZE_Z] = 9;
        make(el_type_plane, bent->id).value[SIZE_Z] = 9;
        ModelElement& p3 = make(el_type_plane_3d, bent->id);
        element_kind_values(p3, el_type_plane_3d);
        p3.value[TEXTURE] = tex->id;
        plain = &named_part(root(), "plain");
        ModelElement& textured = block(part(plain->id).id);
        textured.value[TEXTURE] = tex->id;
        textured.value[POS_X] = 5;
        kept = &named_part(root(), "kept");
        block(kept->id);
        settle();
        build();
    }
    // The history, the elements and the texture gone, for a model made again.
    void clear_model() {
        history_clear();
        with_all<ModelElement>([](ModelElement& el) { instance_destroy(el.id); });
        instance_destroy(tex->id);
        tex = nullptr;
    }
    // The buffers of the flagged shapes, as the Step after an action builds them. (A walk of the
    // derived values flags a bending top part's shapes every time.)
    static void build() {
        with_all<ModelElement>([](ModelElement& el) {
            if (el.is_part() || !el.update_vbuffer) return;
            el.update_vbuffer = false;
            shape_update_vbuffer(el.id);
        });
    }
    struct Drawn {
        int vbuffer;
        std::vector<std::uint8_t> bytes;
    };
    // Every shape's buffer and its vertices, by save id.
    static std::map<std::string, Drawn> drawn() {
        std::map<std::string, Drawn> out;
        with_all<ModelElement>([&](ModelElement& el) {
            if (!el.is_part()) out[el.save_id] = {el.shape_vbuffer, vertex_get_bytes(el.shape_vbuffer)};
        });
        return out;
    }
    void remove_bent_and_plain() {
        el_deselect_all();
        el_select(*bent);
        el_select(*plain);
        action_el_remove();
        bent = plain = nullptr;
    }
    // The shapes under the named top part, found again after an undo.
    static std::vector<ModelElement*> shapes_under(const std::string& name) {
        std::vector<ModelElement*> out;
        with_all<ModelElement>([&](ModelElement& el) {
            if (el.is_part()) return;
            const ModelElement* p = element_get(el.parent);
            while (p && element_get(p->parent)) p = element_get(p->parent);
            if (p && p->name == name) out.push_back(&el);
        });
        return out;
    }
};

}  // namespace

// Each shape comes back with the buffer it had, its vertices those of a fresh build, through
// remove, undo, redo and undo again; the history's copies hold the buffers meanwhile.
TEST_F(KeptVbuffers, UndoGivesEachRemovedShapeItsOwnBufferBack) {
    make_model();
    const std::map<std::string, Drawn> before = drawn();
    ASSERT_EQ(before.size(), 5u);
    for (const auto& [id, d] : before) ASSERT_FALSE(d.bytes.empty()) << id;
    const int buffers = vertex_buffer_count();

    remove_bent_and_plain();
    EXPECT_EQ(vertex_buffer_count(), buffers);
    EXPECT_EQ(drawn().size(), 1u);
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        undo();
        EXPECT_EQ(shapes_under("bent").size(), 3u);
        for (const ModelElement* s : shapes_under("bent")) EXPECT_FALSE(s->update_vbuffer);
        for (const ModelElement* s : shapes_under("plain")) EXPECT_FALSE(s->update_vbuffer);
        build();
        const std::map<std::string, Drawn> after = drawn();
        EXPECT_EQ(vertex_buffer_count(), buffers);
        ASSERT_EQ(after.size(), before.size());
        for (const auto& [id, d] : before) {
            EXPECT_EQ(after.at(id).vbuffer, d.vbuffer) << id;
            EXPECT_TRUE(after.at(id).bytes == d.bytes) << id;
        }
        if (round == 0) {
            redo();
            build();
            EXPECT_EQ(drawn().size(), 1u);
            EXPECT_EQ(vertex_buffer_count(), buffers);
        }
    }
    // A build from nothing gives the same bytes.
    with_all<ModelElement>([](ModelElement& el) {
        if (!el.is_part()) shape_update_vbuffer(el.id);
    });
    for (const auto& [id, d] : drawn()) EXPECT_TRUE(d.bytes == before.at(id).bytes) << id;
}

// A buffer a batch holds all but the first vertices of stays whole in the history, whether the
// batch is built again without it or deleted, and a batch takes it from there after the undo.
TEST_F(KeptVbuffers, ABufferABatchHeldComesBackWhole) {
    make_model();
    const std::map<std::string, Drawn> before = drawn();
    auto block_of = [](const std::string& top) {
        for (const ModelElement* s : shapes_under(top))
            if (s->type == "block") return s->shape_vbuffer;
        return int(noone);
    };
    const std::vector<int> blocks{block_of("bent"), block_of("plain"), block_of("kept")};
    const int rebuilt = vertex_batch_create(), deleted = vertex_batch_create();
    ASSERT_TRUE(vertex_batch_build(rebuilt, std::vector<int>{blocks[1], blocks[2]}, vbuffer_lead_vertices));
    ASSERT_TRUE(vertex_batch_build(deleted, std::vector<int>{blocks[0]}, vbuffer_lead_vertices));
    EXPECT_EQ(vertex_batch_work().buffers_held, 3u);
    remove_bent_and_plain();
    build();
    ASSERT_TRUE(vertex_batch_build(rebuilt, std::vector<int>{blocks[2]}, vbuffer_lead_vertices));
    vertex_batch_delete(deleted);
    undo();
    build();
    EXPECT_EQ(std::vector<int>({block_of("bent"), block_of("plain"), block_of("kept")}), blocks);
    ASSERT_TRUE(vertex_batch_build(rebuilt, blocks, vbuffer_lead_vertices));
    for (const auto& [id, d] : drawn()) EXPECT_TRUE(d.bytes == before.at(id).bytes) << id;
    vertex_batch_delete(rebuilt);
}

// What a buffer is built from beyond the shape's own values can change while the shape is gone,
// out of the history's sight: the shapes it touched are built again, the others keep theirs.
TEST_F(KeptVbuffers, AShapeWhoseBuildingChangedWhileItWasGoneIsBuiltAgain) {
    ASSERT_TRUE(app_settings());
    struct Case {
        const char* change;
        void (*apply)(KeptVbuffers&);
        int rebuilt_bent, rebuilt_plain;
    };
    const Case cases[] = {
        // The 3D plane's alpha and the textured block's corners come from the image.
        {"texture image",
         [](KeptVbuffers& t) {
             sprite_delete(t.tex->sprite);
             t.tex->sprite = image_sprite(0);
         },
         1, 1},
        // Only shapes of a bending part bend in steps.
        {"bending style", [](KeptVbuffers&) { app_settings()->setting_blocky_bending = true; }, 3, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.change);
        make_model();
        remove_bent_and_plain();
        c.apply(*this);
        undo();
        int rebuilt_bent = 0, rebuilt_plain = 0;
        for (const ModelElement* s : shapes_under("bent")) rebuilt_bent += s->update_vbuffer;
        for (const ModelElement* s : shapes_under("plain")) rebuilt_plain += s->update_vbuffer;
        EXPECT_EQ(rebuilt_bent, c.rebuilt_bent);
        EXPECT_EQ(rebuilt_plain, c.rebuilt_plain);
        app_settings()->setting_blocky_bending = false;
        clear_model();
    }
}

// A shape flagged for a new buffer when removed, or any removed while others wait in the slow
// queue, leaves its buffer behind: undo builds it again.
TEST_F(KeptVbuffers, AnOutdatedBufferIsNotKept) {
    for (bool queued : {false, true}) {
        SCOPED_TRACE(queued);
        make_model();
        if (queued) shape_vbuffers_queued = 1;
        else shapes_under("plain")[0]->update_vbuffer = true;
        const int buffers = vertex_buffer_count();
        remove_bent_and_plain();
        shape_vbuffers_queued = 0;
        EXPECT_EQ(vertex_buffer_count(), buffers - (queued ? 4 : 1));
        undo();
        EXPECT_TRUE(shapes_under("plain")[0]->update_vbuffer);
        EXPECT_EQ(shapes_under("plain")[0]->shape_vbuffer, noone);
        clear_model();
    }
}

// Clearing the history destroys the buffers its copies hold; the sanitizer's leak check and the
// buffer count see to the rest.
TEST_F(KeptVbuffers, ClearingTheHistoryDestroysTheKeptBuffers) {
    make_model();
    const int buffers = vertex_buffer_count();
    remove_bent_and_plain();
    EXPECT_EQ(vertex_buffer_count(), buffers);
    history_clear();
    EXPECT_EQ(vertex_buffer_count(), buffers - 4);
}
