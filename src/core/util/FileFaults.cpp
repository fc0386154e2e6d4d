#include "core/util/FileFaults.h"

#include <algorithm>
#include <atomic>
#include <initializer_list>
#include <mutex>
#include <string_view>
#include <vector>

namespace fs = std::filesystem;

namespace FileFaults {

enum class Operation : int {
    OpenWrite,
    OpenRead,
    Rename,
    Link,
    Remove,
    DiskFull,
    // The calls a rule interrupts on any file (InterruptCalls).
    InterruptOpen,
    InterruptRead,
    InterruptWrite,
    InterruptCopy,
};

namespace {

struct Rule {
    uint64_t id;
    fs::path path;  // absolute, normalised, no trailing separator; empty: any file
    bool subtree;   // the path and everything beneath it, or the path alone
    Operation op;
    int pass;    // operations still let through before the rule refuses
    int refuse;  // operations it still refuses after those; -1: every one
};

std::atomic<size_t> gActiveRules{0};
std::mutex gRulesMutex;
std::vector<Rule> gRules;
uint64_t gNextId = 1;

fs::path Normal(const fs::path& p) {
    std::error_code ec;
    fs::path n = fs::absolute(p, ec);
    if (ec) n = p;
    n = n.lexically_normal();
    if (!n.has_filename() && n.has_relative_path()) n = n.parent_path();
    return n;
}

// True when `inner` is `outer` or lies beneath it, compared name by name so
// that "ro2" is not inside "ro".
bool IsWithin(const fs::path& inner, const fs::path& outer) {
    auto i = inner.begin();
    for (auto o = outer.begin(); o != outer.end(); ++o, ++i)
        if (i == inner.end() || *i != *o) return false;
    return true;
}

// True when a rule refuses one of the operations on the path (null: a call
// that names no file, which only a rule for any file matches); a rule that
// counts its operations counts this one.
bool Refuses(const fs::path* path, std::initializer_list<Operation> ops) {
    if (gActiveRules.load(std::memory_order_acquire) == 0) return false;
    const fs::path p = path ? Normal(*path) : fs::path();
    std::lock_guard lock(gRulesMutex);
    for (Rule& r : gRules) {
        if (std::find(ops.begin(), ops.end(), r.op) == ops.end()) continue;
        if (!r.path.empty() && !(path && (r.subtree ? IsWithin(p, r.path) : p == r.path))) continue;
        if (r.pass > 0) {
            --r.pass;
        } else if (r.refuse != 0) {
            if (r.refuse > 0) --r.refuse;
            return true;
        }
    }
    return false;
}

}  // namespace

Guard AddRule(const fs::path& path, bool subtree, Operation op, int pass, int refuse) {
    std::lock_guard lock(gRulesMutex);
    const uint64_t id = gNextId++;
    gRules.push_back(Rule{id, path.empty() ? fs::path() : Normal(path), subtree, op, pass, refuse});
    gActiveRules.store(gRules.size(), std::memory_order_release);
    return Guard(id);
}

Guard::~Guard() {
    if (id_ == 0) return;
    std::lock_guard lock(gRulesMutex);
    std::erase_if(gRules, [this](const Rule& r) { return r.id == id_; });
    gActiveRules.store(gRules.size(), std::memory_order_release);
}

int Guard::Pending() const {
    std::lock_guard lock(gRulesMutex);
    for (const Rule& r : gRules)
        if (r.id == id_) return r.refuse;
    return 0;
}

Guard& Guard::operator=(Guard&& other) noexcept {
    if (this != &other) {
        Guard old(id_);  // drops the rule this guard held
        id_ = other.id_;
        other.id_ = 0;
    }
    return *this;
}

Guard DenyWritesUnder(const fs::path& folder) { return AddRule(folder, true, Operation::OpenWrite, 0, -1); }
Guard DenyWritesOf(const fs::path& file) { return AddRule(file, false, Operation::OpenWrite, 0, -1); }
Guard DenyReadsOf(const fs::path& file) { return AddRule(file, false, Operation::OpenRead, 0, -1); }
Guard DenyRenamesOnto(const fs::path& file, int pass, int refuse) {
    return AddRule(file, false, Operation::Rename, std::max(pass, 0), std::max(refuse, 0));
}
Guard DenyLinksUnder(const fs::path& folder) { return AddRule(folder, true, Operation::Link, 0, -1); }
Guard DenyRemovalOf(const fs::path& file) { return AddRule(file, false, Operation::Remove, 0, -1); }
Guard FillDiskFor(const fs::path& file) { return AddRule(file, false, Operation::DiskFull, 0, -1); }

namespace {

Operation InterruptOf(Call call) {
    switch (call) {
        case Call::Open: return Operation::InterruptOpen;
        case Call::Read: return Operation::InterruptRead;
        case Call::Write: return Operation::InterruptWrite;
        case Call::Copy: break;
    }
    return Operation::InterruptCopy;
}

}  // namespace

Guard InterruptCalls(Call call, int pass, int interrupt) {
    return AddRule({}, false, InterruptOf(call), std::max(pass, 0), std::max(interrupt, 0));
}

bool Denies(const fs::path& path, const char* mode) {
    if (gActiveRules.load(std::memory_order_acquire) == 0) return false;
    const std::string_view m(mode);
    const bool plus = m.find('+') != std::string_view::npos;
    const bool reads = m.find('r') != std::string_view::npos || plus;
    const bool writes = m.find_first_of("wa") != std::string_view::npos || plus;
    if (reads && writes) return Refuses(&path, {Operation::OpenRead, Operation::OpenWrite});
    if (reads) return Refuses(&path, {Operation::OpenRead});
    return writes && Refuses(&path, {Operation::OpenWrite});
}

bool DeniesRename(const fs::path& to) { return Refuses(&to, {Operation::Rename}); }
bool DeniesLink(const fs::path& link) { return Refuses(&link, {Operation::Link}); }
bool DeniesRemoval(const fs::path& path) { return Refuses(&path, {Operation::Remove}); }
bool FillsDisk(const fs::path& file) { return Refuses(&file, {Operation::DiskFull}); }
bool Interrupts(Call call) { return Refuses(nullptr, {InterruptOf(call)}); }

}  // namespace FileFaults
