// Route search on waypoint graphs and the scenery that follows the routes.
#include "engine/core/log.h"
#include "engine/core/world.h"
#include "game/world/Follower.h"
#include "game/world/Graph.h"
#include "game/world/Node.h"
#include "tests/support/game_frame.h"

#include <gtest/gtest.h>
#include <initializer_list>
#include <map>
#include <string>

namespace {

// Builds small waypoint graphs in code, checks the routes found on them, then sets a follower on
// such a route and steps frames. Add() places a node and Link() gives it one-way connections, so
// nodes must be added before they are linked. Two orders can decide a result: the graph's node
// list follows the Add() calls, and a node's connections follow its Link() list. Route() joins the
// names along a found path into one string, so a route reads as "SBE".
struct Roads : ::testing::Test {
    engine::World world;
    Graph* graph = world.CreateObject("Roads")->AddComponent<Graph>();
    std::map<std::string, Node*> nodes;

    // The node goes into the graph's list and into the name map. A repeated name would replace the
    // map's entry while the graph kept both nodes, so names are unique within a test.
    Node* Add(const std::string& name, glm::vec3 p) {
        engine::SceneObject* o = world.CreateObject(name, &graph->sceneObject());
        o->transform().setPosition(p);
        Node* n = o->AddComponent<Node>();
        graph->m_Nodes.emplace_back(n);
        nodes[name] = n;
        return n;
    }
    // Adds connections in the order given, in one direction only. A name that was not added first
    // makes at() throw std::out_of_range.
    void Link(const std::string& from, std::initializer_list<const char*> to) {
        for (const char* t : to)
            nodes.at(from)->m_Connections.emplace_back(nodes.at(t));
    }
    // Gives an empty string when there is no route, since the path then holds no nodes.
    std::string Route(const std::string& from, const std::string& to) {
        PathF path = graph->GetShortestPath(nodes.at(from), nodes.at(to));
        std::string names;
        for (const auto& n : path.nodes())
            names += n->name();
        return names;
    }
};

TEST_F(Roads, EqualRoutesGoTheWayOfTheNodesListedFirst) {
    // A square: S-A-E and S-B-E are both 20 long.
    Add("S", {0, 0, 0});
    Add("B", {10, 0, 0});
    Add("A", {0, 0, 10});
    Add("E", {10, 0, 10});
    // A is linked first on purpose, the opposite of the order of the Add() calls, so the result
    // tells which of the two orders breaks the tie.
    Link("S", {"A", "B"});
    Link("A", {"E"});
    Link("B", {"E"});
    EXPECT_EQ(Route("S", "E"), "SBE") << "B is listed before A in the graph";
}

// A-B-C is 10 + 10 = 20 long. A-D-C has as many steps, but each is the root of 10² + 5², about
// 11.18, so it comes to 22.36 and loses.
TEST_F(Roads, ConnectionsAreDirectedAndAShortcutMustBeStrictlyShorter) {
    Add("A", {0, 0, 0});
    Add("B", {10, 0, 0});
    Add("C", {20, 0, 0});
    Add("D", {10, 0, 5});
    Link("A", {"B", "D"});
    Link("B", {"C"});
    Link("C", {"A"}); // back to the start: adds nothing to the length
    Link("D", {"C"});
    PathF path = graph->GetShortestPath(nodes["A"], nodes["C"]);
    ASSERT_EQ(path.nodes().size(), 3u);
    EXPECT_EQ(path.nodes()[1]->name(), "B");
    EXPECT_FLOAT_EQ(path.length(), 20.0f);
    ASSERT_EQ(path.nodePositions.size(), 3u);
    EXPECT_EQ(path.nodePositions[2], glm::vec3(20, 0, 0));
    EXPECT_EQ(path.ToString(), "Nodes: A, B, C\nLength: 20");
    // C's only connection goes to A, so the route is 20 + 10 = 30 long although B lies 10 away.
    EXPECT_EQ(Route("C", "B"), "CAB") << "B links to C, not C to B";
}

TEST_F(Roads, UnreachableEndGivesAnEmptyRoute) {
    Add("A", {0, 0, 0});
    Add("B", {5, 0, 0});
    Add("Island", {50, 0, 0});
    Link("A", {"B"});
    Link("Island", {"A"}); // only the other way
    PathF path = graph->GetShortestPath(nodes["A"], nodes["Island"]);
    EXPECT_TRUE(path.nodes().empty());
    EXPECT_EQ(path.length(), 0.0f);
}

// The single node is in nodes(), but nodePositions stays empty, unlike the three positions filled
// in for the longer route above. Code that walks nodePositions has to allow for this case.
TEST_F(Roads, StartEqualToEndIsThatOneNodeUnbaked) {
    Add("A", {3, 0, 4});
    PathF path = graph->GetShortestPath(nodes["A"], nodes["A"]);
    ASSERT_EQ(path.nodes().size(), 1u);
    EXPECT_EQ(path.length(), 0.0f);
    EXPECT_TRUE(path.nodePositions.empty());
}

TEST_F(Roads, MissingNodesAndNodesOutsideTheGraphAreLoggedNotThrown) {
    engine::LogCapture log;
    Add("A", {0, 0, 0});
    Add("B", {5, 0, 0});
    // The stray has a Node but never enters m_Nodes, which is what makes it a node outside the
    // graph.
    engine::SceneObject* stray = world.CreateObject("Stray");
    Link("A", {"B"});
    // Put in front of B, so the search meets the stray first. The whole search is then given up:
    // the route to B is empty although A connects to it directly.
    nodes["A"]->m_Connections.insert(nodes["A"]->m_Connections.begin(), stray->AddComponent<Node>());
    EXPECT_TRUE(graph->GetShortestPath(nodes["A"], nullptr).nodes().empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "end is missing"));
    EXPECT_TRUE(graph->GetShortestPath(nodes["A"], nodes["B"]).nodes().empty());
    EXPECT_TRUE(log.contains(engine::LogLevel::error, "node A connects to Stray, which is not in the graph"));
}

TEST_F(Roads, TheEditorDropsRepeatedConnectionsKeepingTheFirst) {
    Add("A", {0, 0, 0});
    Add("B", {1, 0, 0});
    Add("C", {2, 0, 0});
    Link("A", {"C", "B", "C", "B"});
    nodes["A"]->RemoveDuplicateConnections();
    ASSERT_EQ(nodes["A"]->connections().size(), 2u);
    EXPECT_EQ((*nodes["A"])[0], nodes["C"]);
    EXPECT_EQ((*nodes["A"])[1], nodes["B"]);
    // An index past the last connection gives null instead of reading out of range.
    EXPECT_EQ((*nodes["A"])[2], nullptr);
}

// A follower on an L-shaped route, A to B to C, with legs of length 1. The boat starts at (7, 7,
// 7), well off the route, so being placed on the first node is plain to see, and so is never
// having been placed.
struct Following : Roads {
    Follower* follower = nullptr;
    void SetUp() override {
        Add("A", {0, 0, 0});
        Add("B", {1, 0, 0});
        Add("C", {1, 0, 1});
        Link("A", {"B"});
        Link("B", {"C"});
        engine::SceneObject* boat = world.CreateObject("Boat");
        boat->transform().setPosition({7, 7, 7});
        follower = boat->AddComponent<Follower>();
        follower->m_Graph = graph;
        follower->m_Start = nodes["A"];
        follower->m_End = nodes["C"];
    }
    glm::vec3 Position() const { return follower->transform().position(); }
    void Frames(int n, float dt = kFrame) {
        for (int i = 0; i < n; ++i)
            world.Frame(dt);
    }
};

// The step is a distance per frame and is not scaled by the frame time. At 0.01 a frame, 30 frames
// give 0.3 and the next 60 add 0.6, although both runs last one second; 0.9 is still on the first
// leg.
TEST_F(Following, MovesAFixedDistancePerFrameWhateverTheFrameRate) {
    Frames(1);
    EXPECT_NEAR(Position().x, 0.01f, 1e-5f) << "placed on A, then one step toward B";
    Frames(29);
    EXPECT_NEAR(Position().x, 0.3f, 1e-4f) << "0.3 units in a second at 30 frames a second";
    Frames(60, kFrame / 2); // a second at 60 frames a second covers twice as much
    EXPECT_NEAR(Position().x, 0.9f, 1e-4f);
}

TEST_F(Following, StopsOnTheLastNode) {
    follower->m_Speed = 0.3f;
    // 12 steps of 0.3 could cover 3.6 of a route 2 long. The exact comparison shows that the boat
    // lands on the last node and does not overshoot it, and the emptied m_Current marks the end.
    Frames(12);
    EXPECT_EQ(Position(), glm::vec3(1, 0, 1));
    EXPECT_FALSE(follower->m_Current);
    Frames(5);
    EXPECT_EQ(Position(), glm::vec3(1, 0, 1));
}

TEST_F(Following, ANewRouteStartsOverFromItsFirstNode) {
    follower->m_Speed = 0.25f;
    Frames(3);
    // Three steps of 0.25 have left the boat at 0.75 on the first leg. Follow() puts it on B at
    // once, before another frame runs, and four more steps make exactly the 1 unit to C.
    follower->Follow(graph->GetShortestPath(nodes["B"], nodes["C"]));
    EXPECT_EQ(Position(), glm::vec3(1, 0, 0));
    Frames(4);
    EXPECT_EQ(Position(), glm::vec3(1, 0, 1));
}

TEST_F(Following, WithoutARouteItStandsAndSaysWhyOnce) {
    engine::LogCapture log;
    follower->m_End = nullptr;
    Frames(3);
    EXPECT_EQ(Position(), glm::vec3(7, 7, 7));
    // Handing over a new route allows one more message, so an empty one is reported once and not
    // in each of the three frames.
    follower->Follow(PathF{});
    Frames(3);
    EXPECT_EQ(Position(), glm::vec3(7, 7, 7));
    int errors = 0;
    for (const auto& line : log.lines())
        errors += line.level == engine::LogLevel::error;
    EXPECT_EQ(errors, 2) << "one line for the missing end, one for the empty route";
}

// This route has one node and no baked positions, yet the boat must still leave (7, 7, 7) for A.
TEST_F(Following, StartEqualToEndJumpsThereAndStops) {
    follower->m_End = nodes["A"];
    Frames(2);
    EXPECT_EQ(Position(), glm::vec3(0, 0, 0));
    EXPECT_FALSE(follower->m_Current);
}

} // namespace
