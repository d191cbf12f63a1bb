// A part of the host together with the call that releases it, made when
// its owner is made and released when its owner goes. Every release call
// takes a part that was never set up as well.
#pragma once

template <typename Part, void (*Release)(Part&)>
class Owned {
public:
    Owned() = default;
    ~Owned() { Release(part_); }
    Owned(const Owned&) = delete;
    Owned& operator=(const Owned&) = delete;

    Part& operator*() { return part_; }
    Part* operator->() { return &part_; }
    Part* get() { return &part_; }

private:
    Part part_{};
};
