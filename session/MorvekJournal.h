// MorvekJournal: unsent work on disk, the umbrella of its units. The journal
// (JournalWriter) holds everything needed to rebuild the session's
// transaction, so that a crash, a kill or a careless close loses nothing;
// TUnsentWork (UnsentWork) reads it back, and a transaction document (an
// upload saved to a file) too, and applies it as local edits. The upload
// that keeps later work is the session's uploader's (SessionUploader).
#pragma once

#include "session/JournalWriter.h"
#include "session/MorvekSession.h"
#include "session/SessionUploader.h"
#include "session/UnsentWork.h"
