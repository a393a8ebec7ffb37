// Notices for the user from the floors below the interface, which cannot make notifications
// themselves: they are queued here, and the application's Step shows each as a notification.
#pragma once
#include <string>
#include <vector>

struct Notice {
    std::string key;    // the language key of the title; key + "desc" is its second line
    std::string value;  // put in place of "%1" in the second line
    bool withdrawn = false;  // the notices of the key still shown close instead
};

// Queues a notice.
void notice_add(const std::string& key, const std::string& value = "");
// Whether notices wait; cheap enough for every Step.
bool notices_waiting();
// The queued notices, oldest first, leaving the queue empty.
std::vector<Notice> notices_take();
// The outcome of a write of one kind (key): a failure is told once, and not again until a write
// of that kind has worked, so a write retried every frame does not pile up notices. A write that
// works after a failure withdraws its notice.
void notice_write_result(const std::string& key, const std::string& path, bool written);
// A failure of that kind told no longer holds (its model closed): its notice is withdrawn, and
// the next failure is told again.
void notice_write_forget(const std::string& key);
// A file of the program's own that cannot be read: it is copied aside as path + ".unreadable"
// (".unreadable2", ".unreadable3" ... when earlier copies are there, which stay), so that what it
// held survives the next write over it, and the user is told (key, with the copy's path). False
// when the copy failed or every name up to ".unreadable100" is taken.
bool notice_unreadable(const std::string& key, const std::string& path);
// Forgets the queue and the failures told (tests).
void notices_reset();
