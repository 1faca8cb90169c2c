#pragma once

namespace cenzurka {

// The editing modes of the registry frames that a post (Zatwierdź) can be made in.
enum class EditMode { New, Edit };

// Outcome of a delete command (Skasuj).
enum class DeleteOutcome {
  Deleted,
  Declined,  // the user answered "No" to the question
  Refused,   // the item may not be deleted; the reason was shown
  Failed,    // the deletion failed; the message was shown
};

}  // namespace cenzurka
