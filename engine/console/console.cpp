/*
 * Runs a text script against a World, one line at a time, and writes the answers to a stream. Run
 * reads and numbers the lines; Execute splits each into words and tries the first as expect, then
 * as a command, then as a query. Commands act and return an Outcome, while queries return text
 * that RunQuery prints and expect compares. Both kinds sit in tables shared by all consoles, which
 * the constructor fills with the built-in entries once. An error ends the script, but a failed
 * expectation is only noted and the script goes on.
 */
#include "engine/console/console.h"

#include "engine/core/catalog.h"
#include "engine/core/log.h"
#include "engine/core/registry.h"
#include "engine/core/world.h"
#include "engine/prefs/preference_store.h"

#include <charconv>
#include <cmath>
#include <istream>
#include <map>
#include <ostream>
#include <sstream>

namespace engine {
namespace {

struct QueryEntry {
    Console::Query query;
    bool quoted;
};

// A static inside a function is built on first use, so entries can be added even while other
// globals are still being initialised.
std::map<std::string, Console::Command, std::less<>>& commands() {
    static std::map<std::string, Console::Command, std::less<>> c;
    return c;
}

std::map<std::string, QueryEntry, std::less<>>& queries() {
    static std::map<std::string, QueryEntry, std::less<>> q;
    return q;
}

std::string joined(const std::vector<std::string>& parts, std::size_t from = 0) {
    std::string s;
    for (std::size_t i = from; i < parts.size(); ++i)
        s += (i > from ? " " : "") + parts[i];
    return s;
}

// The whole text must be a finite number: "12abc" fails, and so do "inf" and "nan", which
// from_chars would accept.
bool parseNumber(std::string_view text, double& out) {
    auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
    return ec == std::errc() && end == text.data() + text.size() && !text.empty() && std::isfinite(out);
}

enum class LineRead { line, end, tooLong };

// One line without its newline, if it fits in `room` bytes with the newline; a last line without one
// counts too.
LineRead readLine(std::istream& in, std::string& line, std::size_t room) {
    line.clear();
    char c = 0;
    while (in.get(c)) {
        if (c == '\n') return LineRead::line;
        if (line.size() + 1 >= room) return LineRead::tooLong;
        line += c;
    }
    // Nothing after the final newline is the end, not one more empty line.
    return line.empty() ? LineRead::end : LineRead::line;
}

// The most frames one `frames` or `seconds` line may ask for: about five weeks of play.
constexpr long kMostFrames = 100'000'000;

// Numbers compare within 0.001 (element-wise for positions); everything else as words.
bool sameValue(const std::string& expected, const std::string& actual) {
    // Splitting on white space makes the spacing between words irrelevant: "1  2" matches "1.0005
    // 2".
    std::istringstream e(expected), a(actual);
    std::string ew, aw;
    bool any = false;
    while (true) {
        const bool he = bool(e >> ew), ha = bool(a >> aw);
        // Both sides must run out of words together. If neither had any, the raw texts are
        // compared, so an empty value and a single space differ.
        if (!he || !ha) return he == ha && (any || expected == actual);
        any = true;
        double en = 0, an = 0;
        // If only one side is a number, the two are compared as words and so differ.
        if (parseNumber(ew, en) && parseNumber(aw, an)) {
            if (std::fabs(en - an) > 0.001) return false;
        } else if (ew != aw) {
            return false;
        }
    }
}

// Reports the usage error itself, so the caller only has to pass the error outcome on.
Console::Outcome requireArgs(Console& c, const std::vector<std::string>& args, std::size_t n,
                             const char* usage) {
    if (args.size() != n) return c.Error(std::string("usage: ") + usage);
    return Console::Outcome::ok;
}

PreferenceStore* prefsOf(Console& c) { return c.world().prefs(); }

// Reads a field as text. A list without an index gives its length, and with an index that element;
// an index on a field that is not a list is an error.
Console::QueryResult fieldValue(Console& c, const std::string& address) {
    const Result<AddressTarget> resolved = c.resolver().Resolve(address);
    if (!resolved) return Fail(resolved.error());
    const AddressTarget& t = *resolved;
    if (t.kind != AddressTarget::Kind::member) return Fail("'" + address + "' does not name a field");
    const FieldInfo* f = t.type->findField(t.member);
    if (!f) return Fail("unknown field " + t.type->name + "." + t.member);
    // self is null when the type has no component in the loaded scenes, and then only a static
    // field can be read.
    if (!t.self && !f->isStatic) return Fail("no " + t.type->name + " in the loaded scenes");
    if (!f->isList) {
        if (t.index) return Fail(t.type->name + "." + t.member + " is not a list");
        return f->get(t.self);
    }
    if (!t.index) return std::to_string(f->size(t.self));
    if (*t.index >= f->size(t.self))
        return Fail(t.type->name + "." + t.member + " has no element " + std::to_string(*t.index));
    return f->getAt(t.self, *t.index);
}

// What the world shows: a field's value, an object's state and place, the time scale and the scene.
void registerWorldQueries() {
    Console::AddQuery("get", [](Console& c, const std::vector<std::string>& args) -> Console::QueryResult {
        if (args.size() != 1) return Fail("usage: get TYPE.FIELD");
        return fieldValue(c, args[0]);
    });
    Console::AddQuery("active", [](Console& c, const std::vector<std::string>& args) -> Console::QueryResult {
        if (args.size() != 1) return Fail("usage: active OBJ");
        const Result<SceneObject*> o = c.resolver().ResolveObject(args[0]);
        if (!o) return Fail(o.error());
        return (*o)->activeInHierarchy() ? "true" : "false";
    });
    Console::AddQuery("pos", [](Console& c, const std::vector<std::string>& args) -> Console::QueryResult {
        if (args.size() != 1) return Fail("usage: pos OBJ");
        const Result<SceneObject*> o = c.resolver().ResolveObject(args[0]);
        if (!o) return Fail(o.error());
        return TextCodec<glm::vec3>::Format((*o)->transform().position());
    });
    Console::AddQuery("timescale",
                      [](Console& c, const std::vector<std::string>& args) -> Console::QueryResult {
                          if (!args.empty()) return Fail("usage: timescale");
                          return FormatNumber(c.world().time().timeScale);
                      });
    Console::AddQuery("scene", [](Console& c, const std::vector<std::string>& args) -> Console::QueryResult {
        if (!args.empty()) return Fail("usage: scene");
        return c.world().activeSceneName();
    });
}

// Moving the world on: loading a scene and running frames or seconds of game time.
void registerTimeCommands() {
    Console::AddCommand("load", [](Console& c, const std::vector<std::string>& args) {
        if (requireArgs(c, args, 1, "load SCENE") != Console::Outcome::ok) return Console::Outcome::error;
        // Checked first, so a mistyped name is reported and the current scene stays loaded.
        if (!SceneCatalog::Find(args[0])) return c.Error("unknown scene '" + args[0] + "'");
        c.world().LoadSceneImmediately(args[0]);
        // One frame runs at once, so the next script line sees the scene after its first frame.
        // The frame hooks are called for it too.
        c.RunFrames(1);
        return Console::Outcome::ok;
    });
    Console::AddCommand("frames", [](Console& c, const std::vector<std::string>& args) {
        long n = 0;
        if (args.size() != 1 || !TextCodec<long>::Parse(args[0], n, {}) || n < 0 || n > kMostFrames)
            return c.Error("usage: frames N (a whole number of frames, 0 to " + std::to_string(kMostFrames) +
                           ")");
        c.RunFrames(n);
        return Console::Outcome::ok;
    });
    Console::AddCommand("seconds", [](Console& c, const std::vector<std::string>& args) {
        // Whole-number division rounds down, so the largest accepted time stays within
        // kMostFrames.
        constexpr long kMostSeconds = kMostFrames / Time::kGameFrameRate;
        double s = 0;
        if (args.size() != 1 || !parseNumber(args[0], s) || s < 0 || s > double(kMostSeconds))
            return c.Error("usage: seconds S (a number of seconds, 0 to " + std::to_string(kMostSeconds) +
                           ")");
        // Part of a frame counts as a whole one: 6.2 frames become 7. Taking off 1e-6 first keeps
        // rounding noise such as 6.0000000001 at 6.
        c.RunFrames(long(std::ceil(s * Time::kGameFrameRate - 1e-6)));
        return Console::Outcome::ok;
    });
}

// Reaching into the registered types: calling operations, setting fields, switching objects.
void registerMemberCommands() {
    Console::AddCommand("call", [](Console& c, const std::vector<std::string>& args) {
        if (args.empty()) return c.Error("usage: call TYPE.OP [ARG...]");
        const Result<AddressTarget> resolved = c.resolver().Resolve(args[0]);
        if (!resolved) return c.Error(resolved.error());
        const AddressTarget& t = *resolved;
        if (t.kind != AddressTarget::Kind::member)
            return c.Error("'" + args[0] + "' does not name an operation");
        const OpInfo* op = t.type->findOp(t.member);
        if (!op) return c.Error("unknown operation " + t.type->name + "." + t.member);
        // An operation that is not static needs an object to run on, and self is null when none is
        // loaded.
        if (!t.self && !op->isStatic) return c.Error("no " + t.type->name + " in the loaded scenes");
        const std::vector<std::string> rest(args.begin() + 1, args.end());
        // The context carries the resolver, so an argument can name an object in the same address
        // grammar.
        const CallResult r = op->call(t.self, rest, c.resolver().textContext());
        if (!r) return c.Error(t.type->name + "." + t.member + ": " + r.error());
        // There are two layers here: r tells whether the call went through, and *r whether it gave
        // a value. An operation without a result prints nothing.
        if (*r) c.out() << args[0] << " = " << **r << "\n";
        return Console::Outcome::ok;
    });
    Console::AddCommand("set", [](Console& c, const std::vector<std::string>& args) {
        if (requireArgs(c, args, 2, "set TYPE.FIELD VALUE") != Console::Outcome::ok)
            return Console::Outcome::error;
        const Result<AddressTarget> resolved = c.resolver().Resolve(args[0]);
        if (!resolved) return c.Error(resolved.error());
        const AddressTarget& t = *resolved;
        if (t.kind != AddressTarget::Kind::member) return c.Error("'" + args[0] + "' does not name a field");
        const FieldInfo* f = t.type->findField(t.member);
        if (!f) return c.Error("unknown field " + t.type->name + "." + t.member);
        if (!t.self && !f->isStatic) return c.Error("no " + t.type->name + " in the loaded scenes");
        const TextContext ctx = c.resolver().textContext();
        // Starts out as a failure, so a plain field without a setter ends with this message.
        Result<> set = Fail("the field cannot be set");
        if (f->isList) {
            // The index must name an existing element; set does not lengthen a list.
            if (!t.index || *t.index >= f->size(t.self))
                return c.Error(args[0] + ": give an index within the list's " +
                               std::to_string(f->size(t.self)) + " elements");
            set = f->setAt(t.self, *t.index, args[1], ctx);
        } else if (f->set) {
            set = f->set(t.self, args[1], ctx);
        }
        if (!set) return c.Error(args[0] + ": " + set.error());
        return Console::Outcome::ok;
    });
    // Both commands share one body. The lambda may keep the bare name pointer because it points to
    // a string literal, which lives as long as the program.
    for (const char* name : {"activate", "deactivate"}) {
        const bool active = std::string_view(name) == "activate";
        Console::AddCommand(name, [active, name](Console& c, const std::vector<std::string>& args) {
            if (args.size() != 1) return c.Error(std::string("usage: ") + name + " OBJ");
            const Result<SceneObject*> o = c.resolver().ResolveObject(args[0]);
            if (!o) return c.Error(o.error());
            (*o)->SetActive(active);
            return Console::Outcome::ok;
        });
    }
}

// The log and the preference store.
void registerStoreCommands() {
    Console::AddCommand("log", [](Console& c, const std::vector<std::string>& args) {
        if (!args.empty()) return c.Error("usage: log");
        for (const LogLine& l : Log::TakeRecent())
            c.out() << "log " << LogLevelName(l.level) << " " << l.text << "\n";
        return Console::Outcome::ok;
    });
    // The name is both a command and a query, and Execute finds the command first, so this one
    // also has to serve the reading form.
    Console::AddCommand("prefs", [](Console& c, const std::vector<std::string>& args) {
        PreferenceStore* p = prefsOf(c);
        if (!p) return c.Error("no preference store is open");
        const std::string sub = args.empty() ? "" : args[0];
        // The arguments are passed on whole, since the query expects "get" as its first word.
        if (sub == "get") return c.RunQuery("prefs", args);
        if (sub == "clear" && args.size() == 1) {
            p->DeleteAll();
        } else if (sub == "set" && args.size() == 3) {
            int value = 0;
            // Parsed before anything is stored, so a bad number leaves the old value in place.
            if (Result<> parsed = TextCodec<int>::Parse(args[2], value, {}); !parsed)
                return c.Error(parsed.error());
            p->SetInt(args[1], value);
        } else if (sub == "setstr" && args.size() == 3) {
            p->SetString(args[1], args[2]);
        } else {
            return c.Error("usage: prefs clear | prefs set KEY INT | prefs setstr KEY TEXT | prefs get KEY");
        }
        return Console::Outcome::ok;
    });
    Console::AddQuery("prefs", [](Console& c, const std::vector<std::string>& args) -> Console::QueryResult {
        if (args.size() != 2 || args[0] != "get") return Fail("usage: prefs get KEY");
        PreferenceStore* p = prefsOf(c);
        if (!p) return Fail("no preference store is open");
        // A missing key is an ordinary answer and not an error, so a script can test for it:
        // expect prefs get coins == absent.
        if (!p->HasKey(args[1])) return "absent";
        // Text is tried first; only a key that gives none is read as a whole number.
        if (auto s = p->GetString(args[1])) return *s;
        return std::to_string(p->GetInt(args[1]));
    });
}

void registerCoreCommands() {
    // The tables outlive any one console. Registering again would put the built-in entry back over
    // one that was since replaced under the same name.
    static bool done = false;
    if (done) return;
    done = true;
    registerWorldQueries();
    registerTimeCommands();
    registerMemberCommands();
    registerStoreCommands();
}

template <class Map>
std::vector<std::string> namesOf(const Map& map) {
    // Lets the names be listed before any Console exists. The map is taken by reference, so the
    // loop below sees what this call adds, in sorted order.
    registerCoreCommands();
    std::vector<std::string> names;
    for (const auto& [name, _] : map)
        names.push_back(name);
    return names;
}

} // namespace

void Console::AddCommand(std::string name, Command command) {
    // A name that is already there gets the new command in place of the old one.
    commands()[std::move(name)] = std::move(command);
}

void Console::AddQuery(std::string name, Query query, bool quoted) {
    queries()[std::move(name)] = {std::move(query), quoted};
}

std::vector<std::string> Console::CommandNames() { return namesOf(commands()); }

std::vector<std::string> Console::QueryNames() { return namesOf(queries()); }

Console::Console(World& world, std::ostream& out) : world_(world), out_(out), resolver_(world) {
    registerCoreCommands();
}

// Returns the error outcome so that a handler can report and leave in one statement. The line
// number is the one last set by Execute or Run.
Console::Outcome Console::Error(const std::string& message) {
    out_ << "ERROR line " << line_ << ": " << message << "\n";
    sawError_ = true;
    return Outcome::error;
}

// Advances the world by a fixed step per frame, whatever the real time, and stops early once
// stopped_ is set.
void Console::RunFrames(long count) {
    for (long i = 0; i < count && !stopped_; ++i) {
        if (beforeFrame) beforeFrame(world_);
        // Tested again because beforeFrame may have led to a stop, and then the world must not
        // move on.
        if (stopped_) break;
        world_.Frame(Time::kGameFrame);
        if (afterFrame) afterFrame(world_);
    }
}

// Reads until the script ends, a line gives an error or the console is stopped.
int Console::Run(std::istream& script, std::size_t maxBytes) {
    std::string line;
    int number = 0;
    std::size_t room = maxBytes;
    while (!stopped_) {
        const LineRead read = readLine(script, line, room);
        if (read == LineRead::end) break;
        ++number;
        if (read == LineRead::tooLong) {
            // Set by hand, because Execute, which normally does it, is not called for this line.
            line_ = number;
            Error("the script goes on past " + std::to_string(maxBytes) + " bytes, the most read");
            break;
        }
        room -= line.size() + 1;
        // A failed expectation does not break the loop, so one run can report several of them.
        if (Execute(line, number) == Outcome::error) break;
    }
    return exitStatus();
}

// The name must be a registered query, as the lookup result is used unchecked; Execute tests for
// it, and the prefs command passes a built-in one.
Console::Outcome Console::RunQuery(const std::string& name, const std::vector<std::string>& args) {
    auto it = queries().find(name);
    QueryResult r = it->second.query(*this, args);
    if (!r) return Error(r.error());
    {
        // The label repeats the question: "pos Lamp" prints as "pos Lamp = ...". For get only the
        // address is shown, and "prefs get coins" is shortened to "prefs coins".
        std::string label = name == "get" ? joined(args) : name + (args.empty() ? "" : " ") + joined(args);
        if (name == "prefs") label = "prefs " + joined(args, 1);
        out_ << label << " = " << (it->second.quoted ? "\"" + *r + "\"" : *r) << "\n";
    }
    return Outcome::ok;
}

// Everything before "==" is the query and exactly one word must follow it, so a value with spaces
// needs quotes: in expect pos Lamp == "1 2 3", eq is 2 and there are 4 words.
Console::Outcome Console::expect(const std::vector<std::string>& args) {
    std::size_t eq = 0;
    while (eq < args.size() && args[eq] != "==")
        ++eq;
    // Without "==" eq equals the number of words, so the second test catches that case too.
    if (eq == 0 || eq + 2 != args.size()) return Error("usage: expect QUERY == VALUE");
    auto it = queries().find(args[0]);
    // Commands are not looked up here, since they return no value to compare.
    if (it == queries().end()) return Error("'" + args[0] + "' is not a query that expect can compare");
    const std::vector<std::string> queryArgs(args.begin() + 1, args.begin() + long(eq));
    QueryResult r = it->second.query(*this, queryArgs);
    // A query that cannot be answered is an error and ends the script, unlike a value that
    // differs.
    if (!r) return Error(r.error());
    const std::string& expected = args[eq + 1];
    if (sameValue(expected, *r)) return Outcome::ok;
    out_ << "FAIL line " << line_ << ": expected " << expected << ", got " << *r << "\n";
    sawFailure_ = true;
    return Outcome::failed;
}

Console::Outcome Console::Execute(std::string_view line, int lineNumber) {
    line_ = lineNumber;
    // Blank lines and comments succeed without doing anything. Past this test the line has at
    // least one word, which the call to front below relies on.
    const auto first = line.find_first_not_of(" \t\r");
    if (first == std::string_view::npos || line[first] == '#') return Outcome::ok;
    Result<std::vector<std::string>> words = TokenizeConsoleLine(line);
    if (!words) return Error(words.error());
    std::vector<std::string>& tokens = *words;
    const std::string name = tokens.front();
    tokens.erase(tokens.begin());
    // Taken before the tables are searched, so an entry registered as "expect" would not be
    // reached from a script.
    if (name == "expect") return expect(tokens);
    // A command hides a query of the same name.
    if (auto it = commands().find(name); it != commands().end()) return it->second(*this, tokens);
    if (queries().count(name)) return RunQuery(name, tokens);
    return Error("unknown command '" + name + "'");
}

// Splits at spaces, tabs and carriage returns, so lines ending in CR LF work too. A '#' after the
// first word is ordinary text.
Result<std::vector<std::string>> TokenizeConsoleLine(std::string_view line) {
    std::vector<std::string> tokens;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && (line[i] == ' ' || line[i] == '\t' || line[i] == '\r'))
            ++i;
        if (i >= line.size()) break;
        std::string token;
        // A quote counts only at the start of a word, and there is no escape for one inside: a"b
        // stays a single word, while "" gives an empty one.
        if (line[i] == '"') {
            const std::size_t close = line.find('"', i + 1);
            if (close == std::string_view::npos) return Fail("unclosed quote");
            token = std::string(line.substr(i + 1, close - i - 1));
            // The next word may follow the closing quote directly: "a b"c gives two words, a b and
            // c.
            i = close + 1;
        } else {
            while (i < line.size() && line[i] != ' ' && line[i] != '\t' && line[i] != '\r')
                token += line[i++];
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

} // namespace engine
