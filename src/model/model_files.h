// The open model's life cycle: start-up, new models and templates, opening, saving with the
// texture images, timed backups and the recovery of an unsaved model after a crash.
#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "runtime/scripts.h"

class ModelFileRead;
struct ModelNeeds;

struct Image;
struct StagedFile;
struct Texture;

// The folder texture images are written into by the last save (the model folder); no trailing
// separator. Its partner load_folder is in texture_record.h.
extern std::string save_folder;

// The folder of the new model that the user has not saved under a name yet, and its file.
std::string model_temp_folder();  // game_save_id + "modeltemp", no trailing separator
std::string model_temp_file();    // model_temp_folder() + "/temp.ormodel"
// Whether the file lies in the temporary folder: such a file never enters the recent list.
bool model_file_temporary(const std::string& file);

// An empty model under the root, and the offer to recover a temporary model left behind.
void model_startup();

// Asks about unsaved changes before the model is replaced. False when it must stay as it is:
// the question was dismissed, or no box could ask it (logged, naming what was not done). On
// true, save_first says whether the user wants the changes saved first.
bool model_ask_unsaved(const std::string& text, const char* doing, bool& save_first);
// The open model as a question about its changes names it: its name, else its file's name, else
// what the start screen calls a new model, so no question shows empty quotes.
std::string model_question_name();

// Opens a model; without a file the open dialog asks for one. Asks first about unsaved changes.
// True when the file became the open model; a cancelled dialog, a missing file, a cancelled or
// failed save first, or a file that is no model leave everything as it was.
bool model_load(const std::string& file = "");
// Opens the file without asking anything: the open model stays as it was unless the file exists
// and decodes as a model. A file read only in part opens with a box naming the first failure.
bool model_open(const std::string& file);
// True when that many more records can be made; otherwise logs it, tells the user that Kelvora
// must be restarted, and gives false for the operation to stop before it changes anything.
bool records_fit(std::int64_t needed);
// True when what reading the file's model takes (model_memory_needed, its images in folder) fits
// in the memory the machine has available less a margin, counting what the open model gives
// back when it is replaced; otherwise logs it, tells the user how much is needed and how much is
// free, and gives false for the open or import to stop. Images too large to draw are named in
// too_large, whatever the memory.
bool memory_fits(const ModelNeeds& needs, const std::string& folder, bool replacing,
                 std::vector<std::string>& too_large);
// Tells the user of images that are not drawn because they are too large; none, nothing.
void images_too_large_tell(const std::vector<std::string>& names);
// True when the file's first pass found a model file holding a "parts" list; otherwise logs it,
// tells the user and gives false.
bool model_file_readable(const ModelFileRead& read, const std::string& file);

// Saves the open model, asking for a file first when it is temporary; a file names the backup.
// True only when the model text and every image reached the disk; on false nothing of the
// model's state changed and, unless a backup failed, the user was told.
bool model_save(const std::string& file = "");
// Saves the open model before it goes (another model takes its place, the program ends), and
// lists it in the recent models at once: the list would take it in the next Step, which then
// finds another model open, or none.
bool model_save_before_leaving();
// Asks for a new file and saves the model there, which becomes its file; the old file is left
// as it was.
void model_save_as();
// Writes the texture's image into the model folder under its file name. A placeholder is never
// written, nor is a file at the texture's path that changed on disk since it was last seen (it
// is kept, with a log line); both count as done. False when the image did not reach the disk.
bool model_save_texture_file(Texture& tex);

// A texture image as a save writes it into the model folder, apart from its record, so that a
// backup can write it on a thread of its own. image is the record's own or a copy; null for a
// placeholder or a record without an image, which are never written.
struct TextureFile {
    std::string filename, filepath;
    std::string model_folder, inside, path;  // inside: where the name leads, "" when it leaves the folder
    std::int64_t file_time = -1;     // the record's: a file at filepath changed since is kept
    std::int64_t written_time = -1;  // set when the image was written
    const Image* image = nullptr;
    // In a folder of the user's: a file of the image's name that is not the texture's own and
    // holds other bytes is another's work, left as it is (others) unless the user chose to
    // replace it.
    bool guard_others = false;
};
enum class TextureWrite { written, kept, skipped, refused, failed, others, read_only };
TextureFile texture_file_of(const Texture& tex, const std::string& model_folder);
// Writes the image (making the folders its name holds) unless its name leaves the folder, its
// file changed on disk since it was last seen or is read-only, or a guarded file of another's is
// in its place.
// Touches no record and logs nothing: safe on any thread.
TextureWrite texture_file_write(TextureFile& f);
// The same in two steps: the image is written beside its target (written), and then moved into
// place; false (the target as it was) when the move failed.
TextureWrite texture_file_stage(TextureFile& f, StagedFile& staged);
bool texture_file_commit(TextureFile& f, StagedFile& staged);
// Logs the outcome and brings the record up to date; false when the image should have reached
// the disk and did not.
bool texture_file_done(Texture& tex, const TextureFile& f, TextureWrite result);
// Whether two paths name the same file as written (no disk access).
bool same_path(const std::string& a, const std::string& b);

// A new empty model with the default texture, waiting for its first save into the temporary
// folder in the next Step.
void model_create();
// A new temporary model made from the template (or model, or backup) the user picks.
void model_create_template();

// The next backup is due one interval from now.
void model_reset_backup();
// Writes the newest backup beside the model and moves the older ones up by one, before it
// returns (the exit and the recovery path need it on disk at once). Its path, or "" when it was
// not written (the older ones then stay as they were).
std::string model_backup();
// The notice of a backup that could not be written.
inline constexpr const char* backup_failed_notice = "snackbarbackupfailed";
// The same backup written into the temporary folder of the program's save folder, as the
// temporary model's, so that the next start offers to recover it: for a close that cannot ask
// and whose folder takes no backup. Its path, or "" when it was not written either.
std::string model_backup_recovery();
// The timed backup: a snapshot of the model is taken a slice a frame, from now or, when the room
// kept for the snapshot must grow first, once a thread of its own has made it, and begun again
// when the model changes meanwhile; the frame that completes it copies the images. The text is
// made from the snapshot and reaches the disk with the images on that thread, one backup at a
// time; false (nothing done) while one is under way.
bool model_backup_start();
// A frame's part of the timed backup: the next slice of its snapshot, or the result of the write
// once it is done: the log says how it went and the texture records learn of the images written.
// Does not wait.
void model_backup_update();
// Takes the rest of a snapshot under way at once, waits for the write, then takes its result.
// Quitting and saving wait first.
void model_backup_wait();
bool model_backup_running();
// The model closes: a backup under way takes no snapshot of the next one (one being written
// still reaches its own folder), and the room kept for the snapshots goes back.
void model_backup_close();
// Opens the backup of the temporary model left behind as the temporary model again.
void model_recover();

// Removes what writes that never finished left in the folder: temporaries of ended processes,
// and those of earlier versions (an image's or model's "<name>.tmp<digits>", "*.kvbackupnew").
void model_folder_tidy(const std::string& folder);
// Removes the backups of the new model once it has a file of its own: nothing is left to recover.
void model_temp_backups_remove();

// The script table entries of the model commands.
extern const ScriptRef script_model_create, script_model_create_template, script_model_load,
    script_model_recover, script_model_save, script_model_save_as;
