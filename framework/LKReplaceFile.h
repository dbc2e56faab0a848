// LKReplaceFile: writing a file so that a crash or a power cut never leaves
// it half-written.
#pragma once

#include <string>

// Replaces the file at path by data without ever leaving it half-written (a
// temporary file in the same directory, synced, then renamed over it).
// Throws std::system_error with the system's reason.
void LKReplaceFile(const std::string& path, const std::string& data);
// Makes the directory's entries (a rename, a removal) last a power cut.
void LKSyncDirectory(const std::string& directory);
