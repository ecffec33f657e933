# Packs demo/bot-pack/ into the demo game folder's made-up bot pak:
#   cmake -DOUTPUT=<pak> -P pack_bots.cmake   (run in demo/bot-pack)
# Fixed times, so that the same files give the same pak.
file(GLOB_RECURSE files RELATIVE ${CMAKE_CURRENT_SOURCE_DIR} LIST_DIRECTORIES false *)
list(SORT files)
file(ARCHIVE_CREATE OUTPUT ${OUTPUT} PATHS ${files} FORMAT zip MTIME "2000-01-01 00:00:00 UTC")
