/*
 * Checks that a loop over a snapshot is unharmed when its body empties the source list and
 * releases the objects in it. The snapshot keeps its own copy of the pointers and a reference to
 * each object until it leaves scope.
 */
#include "Engine/Base/RetainedSnapshot.h"
#include "Engine/Base/Ref.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

struct Counted : engine::Ref {
    explicit Counted(int* destroyed) : _destroyed(destroyed) {}
    ~Counted() override { ++*_destroyed; }
    int* _destroyed;
};

TEST(RetainedSnapshotTest, AWalkSurvivesItsListBeingEmptiedAndReleased) {
    int destroyed = 0;
    std::vector<Counted*> list = {new Counted(&destroyed), new Counted(&destroyed), new Counted(&destroyed)};
    std::vector<Counted*> visited;
    {
        engine::RetainedSnapshot<Counted> snapshot(list);
        EXPECT_EQ(snapshot.size(), 3u);
        for (Counted* object : snapshot) {
            visited.push_back(object);
            // The first visit drops every object from the list and its last reference.
            for (Counted* owned : list) {
                owned->release();
            }
            // With the list empty, the inner loop does nothing on the second and third visits, so
            // no object is released twice.
            list.clear();
            EXPECT_EQ(destroyed, 0);
        }
        EXPECT_EQ(snapshot[2], visited[2]);
    }
    EXPECT_EQ(visited.size(), 3u);
    EXPECT_EQ(destroyed, 3);
    EXPECT_TRUE(engine::RetainedSnapshot<Counted>({}).empty());
}

} // namespace
