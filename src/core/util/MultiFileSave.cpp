#include "core/util/MultiFileSave.h"

#include "core/util/FileCopy.h"
#include "core/util/FileRead.h"
#include "core/util/FileStatus.h"
#include "core/util/PathText.h"
#include "core/util/SaveCalls.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <string>
#include <system_error>
#include <vector>

namespace fs = std::filesystem;

using SaveCalls::LinkFile;
using SaveCalls::RemoveFile;
using SaveCalls::RenameFile;
using SaveCalls::SiblingName;

MultiFileSave::MultiFileSave() = default;

MultiFileSave::~MultiFileSave() {
    if (!committed_) Abandon();
}

void MultiFileSave::Refuse(const fs::path& target, std::string reason) {
    if (!ok_) return;  // the first refusal is the one reported
    ok_ = false;
    failed_ = target;
    reason_ = std::move(reason);
    error_ = FileNotWrittenMessage(target, reason_);
    // No temp file outlives the refusal, so none is left in the folder while
    // the caller shows the message.
    Abandon();
}

AtomicFileWriter* MultiFileSave::Accept(const fs::path& target) {
    writers_.push_back(std::make_unique<AtomicFileWriter>(target));
    if (!ok_) return nullptr;
    if (committed_) {
        Refuse(target, "the save it was given to is already done");
        return nullptr;
    }
    fs::path resolved;
    std::string why;
    if (!ResolveSaveTarget(target, resolved, &why)) {
        std::error_code ec;
        const fs::file_status st = fs::status(target, ec);
        Refuse(target, fs::exists(st) && !fs::is_regular_file(st) ? std::string("it is not a regular file") : why);
        return nullptr;
    }
    if (IsMarkedReadOnly(resolved)) {
        Refuse(target, "it is marked read-only");
        return nullptr;
    }
    std::string identity = FileIdentity(resolved);
    if (std::find(identities_.begin(), identities_.end(), identity) != identities_.end()) {
        Refuse(target, "it is given twice in one save");
        return nullptr;
    }
    AtomicFileWriter& w = *writers_.back();
    if (!w.Open()) {
        Refuse(target, "no file can be made in its folder (" + w.Error() + ")");
        return nullptr;
    }
    identities_.push_back(std::move(identity));
    return &w;
}

bool MultiFileSave::Add(const fs::path& target, std::string_view data) {
    AtomicFileWriter* w = Accept(target);
    if (!w) return false;
    w->Write(data);
    if (w->failed_) Refuse(target, w->Error());
    return ok_;
}

bool MultiFileSave::AddText(const fs::path& target, std::string_view text) {
    // Checked first: only a regular file is read for its mark (a FIFO would block).
    AtomicFileWriter* w = Accept(target);
    if (!w) return false;
    if (HasByteOrderMark(w->resolved_)) w->Write(kUtf8ByteOrderMark);
    w->Write(text);
    if (w->failed_) Refuse(target, w->Error());
    return ok_;
}

bool MultiFileSave::Copy(const fs::path& from, const fs::path& to, bool skipByteOrderMark) {
    if (!ok_) return false;
    const FileHandle in(OpenFile(from, "rb"));
    if (!in) {
        const std::string why = std::strerror(errno);
        Refuse(to, "its source '" + MessagePath(from) + "' cannot be read (" + why + ")");
        return false;
    }
    AtomicFileWriter* w = Accept(to);
    if (!w) return false;
    w->TakeAttributesOf(from);
    std::string why;
    if (!CopyInto(in.get(), *w, skipByteOrderMark, &why))
        Refuse(to, "its source '" + MessagePath(from) + "' cannot be read (" + why + ")");
    else if (w->failed_)
        Refuse(to, w->Error());
    return ok_;
}

bool MultiFileSave::AddCopy(const fs::path& from, const fs::path& to) { return Copy(from, to, false); }

bool MultiFileSave::AddTextCopy(const fs::path& from, const fs::path& to) { return Copy(from, to, true); }

AtomicFileWriter& MultiFileSave::Stream(const fs::path& target) {
    Accept(target);
    return *writers_.back();
}

void MultiFileSave::BackUpOnce(const fs::path& file) { backups_.push_back(file); }

bool MultiFileSave::Commit() {
    if (committed_) return ok_;
    if (!ok_) {
        Abandon();
        return false;
    }
    // Every temp file complete, with its final bits, before anything changes.
    for (const auto& w : writers_)
        if (!w->Finish()) {
            Refuse(w->Target(), w->Error());
            return false;
        }
    // The backups are temp files too, renamed with the files: a save refused
    // at any step leaves none behind (and so never keeps a later save from
    // making the one backup of the file's old text).
    std::vector<std::unique_ptr<AtomicFileWriter>> backups;
    std::vector<std::string> backedUp;
    for (const fs::path& file : backups_) {
        std::string identity = FileIdentity(file);
        if (!WantsBackup(file) || std::find(backedUp.begin(), backedUp.end(), identity) != backedUp.end()) continue;
        backedUp.push_back(std::move(identity));
        const fs::path backup = BackupPathOf(file);
        auto& w = *backups.emplace_back(std::make_unique<AtomicFileWriter>(backup));
        std::string why;
        if (!CopyIntoNew(file, w, false, &why) || !w.Finish()) {
            Refuse(backup, why.empty() ? w.Error() : why);
            return false;
        }
    }
    std::vector<AtomicFileWriter*> order;
    order.reserve(backups.size() + writers_.size());
    for (const auto& w : backups) order.push_back(w.get());
    for (const auto& w : writers_) order.push_back(w.get());
    if (!Replace(order)) return false;
    committed_ = true;
    return true;
}

bool MultiFileSave::Replace(const std::vector<AtomicFileWriter*>& order) {
    // Each old file keeps a second name while the set is renamed, so that a
    // rename failing part way can put back the files already replaced: a hard
    // link, which copies nothing, or where the file system has none (FAT,
    // some network shares) the old file itself, moved aside just before its
    // replacement takes its name.
    std::vector<Kept> kept(order.size());
    for (size_t i = 0; i < order.size(); ++i) {
        const fs::path& file = order[i]->resolved_;
        Kept& k = kept[i];
        if (FileExists(file)) {
            k.existed = true;
            const fs::path old = SiblingName(file, "old");
            std::error_code ec;
            LinkFile(file, old, ec);
            if (ec) {
                ec.clear();
                RenameFile(file, old, ec);
                if (ec) {
                    Refuse(order[i]->Target(), ec.message());
                    PutBack(order, kept, i);
                    return false;
                }
                k.aside = true;
            }
            k.old = old;
        }
        if (!order[i]->Install()) {
            Refuse(order[i]->Target(), order[i]->Error());
            PutBack(order, kept, i);
            return false;
        }
    }
    for (const Kept& k : kept) {
        std::error_code ec;
        if (!k.old.empty()) fs::remove(k.old, ec);
    }
    return true;
}

void MultiFileSave::PutBack(const std::vector<AtomicFileWriter*>& order, const std::vector<Kept>& kept,
                            size_t failed) {
    // Where a file cannot get its old text back, the old text stays where it
    // was kept and the message says so: none is deleted before the set is
    // whole again.
    std::vector<std::string> left;
    const auto leftText = [&left](const fs::path& file, const char* what, const fs::path& old) {
        std::string line = "File '";
        line.append(MessagePath(file)).append("' ").append(what);
        if (!old.empty()) line.append("; its old text is in '").append(MessagePath(old)).append("'");
        left.push_back(line.append("."));
    };
    for (size_t j = failed + 1; j-- > 0;) {
        const Kept& k = kept[j];
        const fs::path& file = order[j]->resolved_;
        std::error_code ec;
        if (j == failed && !k.aside) {
            // Not replaced: its second name goes.
            if (!k.old.empty()) fs::remove(k.old, ec);
        } else if (!k.old.empty()) {
            RenameFile(k.old, file, ec);
            if (ec) leftText(file, j == failed ? "was left missing" : "was left replaced", k.old);
        } else if (!k.existed) {
            RemoveFile(file, ec);
            if (ec) leftText(file, "was made by this save and could not be removed", {});
        }
    }
    if (left.empty()) return;
    unchanged_ = false;
    error_.append("\r\n");
    for (const std::string& line : left) error_.append("\r\n").append(line);
}

std::string MultiFileSave::Message(std::string_view unchanged) const {
    std::string text = error_;
    if (LeftUnchanged() && !unchanged.empty()) text.append("\r\n\r\n").append(unchanged);
    return text;
}

void MultiFileSave::Abandon() {
    for (const auto& w : writers_) w->Abandon();
}
