#pragma once
// Working lists kept from call to call, so a physics step or a controller move allocates only
// while its lists first grow. Calls nest (a contact callback may move a controller that reports
// hits of its own), so each nesting level has its own list.
#include <memory>
#include <vector>

namespace sg {

template <class T>
class ScratchLists {
public:
    // A cleared list for the current nesting level, handed back when the lease ends.
    class Lease {
    public:
        explicit Lease(ScratchLists& owner) : owner_(owner) {
            if (owner_.depth_ == owner_.lists_.size())
                owner_.lists_.push_back(std::make_unique<std::vector<T>>());
            list_ = owner_.lists_[owner_.depth_++].get();
            list_->clear();
        }
        ~Lease() {
            list_->clear();
            --owner_.depth_;
        }
        Lease(const Lease&) = delete;
        Lease& operator=(const Lease&) = delete;
        std::vector<T>& operator*() const { return *list_; }
        std::vector<T>* operator->() const { return list_; }

    private:
        ScratchLists& owner_;
        std::vector<T>* list_;
    };

private:
    std::vector<std::unique_ptr<std::vector<T>>> lists_;
    size_t depth_ = 0;
};

}  // namespace sg
