#include "platform/physics/detail/PhysicsBackend.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

namespace sg {

namespace {
btDefaultCollisionConstructionInfo SmallPools() {
    // Contact tests free their algorithms at once, so a small pool is plenty; it grows on demand.
    btDefaultCollisionConstructionInfo info;
    info.m_defaultMaxPersistentManifoldPoolSize = 256;
    info.m_defaultMaxCollisionAlgorithmPoolSize = 256;
    return info;
}

// The tree is built here rather than by Bullet's rebuild, whose bottom-up pass over buckets of
// 128 leaves costs thousands of volume merges per leaf (several times a scene's whole load). Nodes
// are allocated as Bullet allocates them, so that its own code can free them. No query answer
// depends on the tree's shape: queries order hits by distance and then by collider id.
btDbvtNode* NewNode() { return new (btAlignedAlloc(sizeof(btDbvtNode), 16)) btDbvtNode(); }

// Takes the tree below `root` apart: its leaves go to `out`, its inner nodes are freed.
void TakeLeaves(btDbvtNode* root, std::vector<btDbvtNode*>& out) {
    if (!root) return;
    std::vector<btDbvtNode*> stack{root};
    while (!stack.empty()) {
        btDbvtNode* n = stack.back();
        stack.pop_back();
        if (n->isleaf()) {
            out.push_back(n);
            continue;
        }
        stack.push_back(n->childs[0]);
        stack.push_back(n->childs[1]);
        btAlignedFree(n);
    }
}

struct Placed {
    btVector3 centre;
    btDbvtNode* leaf;
};

// A balanced tree over leaves[0, count): each node splits its leaves at the median of their
// centres along the axis on which the centres spread most.
btDbvtNode* BuildTree(Placed* leaves, size_t count, btDbvtNode* parent) {
    if (count == 1) {
        leaves[0].leaf->parent = parent;
        return leaves[0].leaf;
    }
    btVector3 low = leaves[0].centre, high = low;
    for (size_t i = 1; i < count; ++i) {
        low.setMin(leaves[i].centre);
        high.setMax(leaves[i].centre);
    }
    const int axis = (high - low).maxAxis();
    const size_t half = count / 2;
    std::nth_element(
        leaves, leaves + half, leaves + count,
        [axis](const Placed& a, const Placed& b) { return a.centre[axis] < b.centre[axis]; });
    btDbvtNode* node = NewNode();
    node->parent = parent;
    node->childs[0] = BuildTree(leaves, half, node);
    node->childs[1] = BuildTree(leaves + half, count - half, node);
    Merge(node->childs[0]->volume, node->childs[1]->volume, node->volume);
    return node;
}

// Builds `set` anew over its leaves and `extra` (leaves not yet in it).
void BuildSet(btDbvt& set, std::vector<btDbvtNode*>& extra) {
    TakeLeaves(set.m_root, extra);
    std::vector<Placed> placed;
    placed.reserve(extra.size());
    for (btDbvtNode* leaf : extra) placed.push_back({leaf->volume.Center(), leaf});
    set.m_root = placed.empty() ? nullptr : BuildTree(placed.data(), placed.size(), nullptr);
    extra.clear();
}
}  // namespace

PhysicsBackend::PhysicsBackend()
    : configuration(SmallPools()),
      dispatcher(&configuration),
      broadphase(&pairs),
      world(&dispatcher, &broadphase, &configuration) {
    // No pair finding on insertion or move: pairs are never read.
    broadphase.m_deferedcollide = true;
}

// The tree must hold every leaf before Bullet removes any (its removal walks the tree).
PhysicsBackend::~PhysicsBackend() { Settle(); }

void PhysicsBackend::AddLoose(btCollisionObject& object) {
    // Inserted into an empty tree, the new leaf becomes the root and touches nothing else; the
    // tree is put back at once.
    btDbvt& set = broadphase.m_sets[0];
    btDbvtNode* root = set.m_root;
    set.m_root = nullptr;
    world.addCollisionObject(&object);
    btDbvtNode* leaf = set.m_root;
    set.m_root = root;
    auto* proxy = static_cast<btDbvtProxy*>(object.getBroadphaseHandle());
    if (!leaf || !leaf->isleaf() || !proxy || proxy->leaf != leaf) {
        // Not what this Bullet does; carrying on would corrupt the tree.
        std::fprintf(stderr, "physics: unexpected broadphase insertion\n");
        std::abort();
    }
    loose_.push_back(leaf);
}

bool PhysicsBackend::SettleLoose() {
    btDbvt& set = broadphase.m_sets[0];
    const size_t total = static_cast<size_t>(set.m_leaves);
    if (loose_.size() <= 64 || loose_.size() * 4 <= total) {
        // A few: inserted as they would have been, in the order they came. Bullet has no insert
        // of an existing leaf, so each gets a new one.
        for (btDbvtNode* leaf : loose_) {
            auto* proxy = static_cast<btDbvtProxy*>(leaf->data);
            proxy->leaf = set.insert(leaf->volume, proxy);
            btAlignedFree(leaf);
            --set.m_leaves;
        }
        loose_.clear();
        return false;
    }
    // Many: the tree is built anew over them and the leaves it had.
    BuildSet(set, loose_);
    return true;
}

void PhysicsBackend::Rebuild() {
    std::vector<btDbvtNode*> leaves;
    for (btDbvt& set : broadphase.m_sets) BuildSet(set, leaves);
}

}  // namespace sg
