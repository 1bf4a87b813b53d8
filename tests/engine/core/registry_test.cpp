/*
 * Drives a component's fields and operations purely as text through its registered description.
 * Sign is reflected once under the name "RegistryTestSign"; each test looks that name up, finds a
 * field or operation by its own name and then reads, writes or calls it on a Sign in a fresh
 * world. References need one thing more, a TextContext whose function turns an object's name into
 * an object. Bad text has to come back as an error with a message.
 */
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>

namespace {

enum class Lane { left = 0, right = 1 };

class Sign : public engine::Component {
  public:
    int count = 0;
    float speed = 0;
    bool lit = false;
    std::string label;
    glm::vec3 offset{0};
    Lane lane = Lane::left;
    std::optional<std::string> remote;
    engine::Ref<engine::SceneObject> target;
    std::vector<engine::Ref<engine::SceneObject>> buttons;
    // The float is cut to a whole number and the sum is kept in count, so a second successful call
    // would build on the first.
    int Add(int a, float b) { return count += a + int(b); }
    void Rename(std::string s) { label = std::move(s); }
};

} // namespace

// The names must be known before Reflect takes &Sign::lane below, and a specialization has to
// stand in a namespace enclosing the template, hence the break in the unnamed one.
template <>
struct engine::EnumNames<Lane> {
    static constexpr EnumName kValues[] = {{"left", 0}, {"right", 1}};
};

namespace {
// A namespace-scope constant, so the registration runs while the program initialises, before a
// test asks for the type.
const auto registered = engine::Reflect<Sign>("RegistryTestSign")
                            .Field("count", &Sign::count)
                            .Field("speed", &Sign::speed)
                            .Field("lit", &Sign::lit)
                            .Field("label", &Sign::label)
                            .Field("offset", &Sign::offset)
                            .Field("lane", &Sign::lane)
                            .Field("remote", &Sign::remote)
                            .Field("target", &Sign::target)
                            .Field("buttons", &Sign::buttons)
                            .Op("Add", &Sign::Add)
                            .Op("Rename", &Sign::Rename);

struct Case {
    const char* field;
    const char* text;
    const char* printed; // nullptr: the text is refused
};

} // namespace

TEST(Registry, FieldsReadAndWriteAsTextAndRejectBadText) {
    engine::World w;
    auto* sign = w.CreateObject("sign")->AddComponent<Sign>();
    const engine::TypeInfo* type = engine::Registry::Find("RegistryTestSign");
    ASSERT_NE(type, nullptr);
    ASSERT_EQ(sign->typeInfo(), type);
    // The cases run in order on one sign, so a refused text is compared with what the case before
    // left: "4x" must leave count at 42.
    const Case cases[] = {
        {"count", "42", "42"},      {"count", "4x", nullptr},
        {"count", "", nullptr},     {"speed", "0.4", "0.4"},
        {"speed", "-2", "-2"},      {"speed", "fast", nullptr},
        {"lit", "true", "true"},    {"lit", "yes", nullptr},
        {"label", "a b", "a b"},    {"offset", "1 2.5 -3", "1 2.5 -3"},
        {"offset", "1 2", nullptr}, {"lane", "right", "right"},
        {"lane", "0", "left"},      {"lane", "7", nullptr},
        {"remote", "1", "1"},       {"remote", "none", "none"},
    };
    for (const Case& c : cases) {
        const engine::FieldInfo* f = type->findField(c.field);
        ASSERT_NE(f, nullptr) << c.field;
        const std::string before = f->get(sign);
        const engine::Result<> set = f->set(sign, c.text, {});
        if (c.printed) {
            EXPECT_TRUE(set) << c.field << " <- " << c.text << ": " << set.error();
            EXPECT_EQ(f->get(sign), c.printed) << c.field << " <- " << c.text;
        } else {
            EXPECT_FALSE(set) << c.field << " <- " << c.text << " should be refused";
            EXPECT_NE(set.error(), "") << "a refusal says why";
            EXPECT_EQ(f->get(sign), before) << "a refused value leaves the field alone";
        }
    }
}

TEST(Registry, ReferencesAndListsGoThroughTheResolver) {
    engine::World w;
    auto* sign = w.CreateObject("sign")->AddComponent<Sign>();
    auto* door = w.CreateObject("door");
    sign->buttons = {door, nullptr};
    const engine::TypeInfo* type = engine::Registry::Find("RegistryTestSign");
    // Captures the world by reference, so it may be used only while w lives.
    engine::TextContext ctx{[&](std::string_view name) -> engine::Result<engine::SceneObject*> {
        if (auto* o = w.FindAnyByName(name)) return o;
        return engine::Fail("no object " + std::string(name));
    }};
    const engine::FieldInfo* target = type->findField("target");
    EXPECT_EQ(target->get(sign), "none");
    EXPECT_TRUE(target->set(sign, "door", ctx));
    EXPECT_EQ(target->object(sign), door);
    EXPECT_EQ(target->set(sign, "nowhere", ctx).error(), "no object nowhere");
    const engine::FieldInfo* buttons = type->findField("buttons");
    ASSERT_TRUE(buttons->isList);
    EXPECT_EQ(buttons->size(sign), 2u);
    EXPECT_EQ(buttons->getAt(sign, 0), "door");
    EXPECT_EQ(buttons->getAt(sign, 1), "none");
    // A frame is run between Destroy and the read, so nothing is claimed about what target reads
    // in the meantime.
    w.Destroy(door);
    w.Frame(kFrame);
    EXPECT_EQ(target->get(sign), "none") << "a destroyed target reads as none";
}

TEST(Registry, OperationsTellValuesNothingAndWrongArgumentsApart) {
    engine::World w;
    auto* sign = w.CreateObject("sign")->AddComponent<Sign>();
    const engine::TypeInfo* type = engine::Registry::Find("RegistryTestSign");
    // From count 0 this gives 0 + 2 + int(1.5) = 3, and the result comes back as text.
    const engine::CallResult r = type->findOp("Add")->call(sign, {"2", "1.5"}, {});
    ASSERT_TRUE(r) << r.error();
    EXPECT_EQ(*r, "3");
    // A wrong number of arguments and an unreadable one are both refused before Add runs, which
    // the unchanged count confirms below.
    EXPECT_EQ(type->findOp("Add")->call(sign, {"2"}, {}).error(), "takes 2 argument(s), got 1");
    EXPECT_EQ(type->findOp("Add")->call(sign, {"two", "1"}, {}).error(), "'two' is not a whole number");
    EXPECT_EQ(sign->count, 3) << "a refused call changes nothing";
    // Success and having a value are separate: Rename returns void, so the call succeeds and holds
    // an empty optional.
    const engine::CallResult renamed = type->findOp("Rename")->call(sign, {"x y"}, {});
    ASSERT_TRUE(renamed);
    EXPECT_EQ(*renamed, std::nullopt) << "an operation without a value answers none";
    EXPECT_EQ(sign->label, "x y");
    EXPECT_EQ(type->findOp("Missing"), nullptr);
}
