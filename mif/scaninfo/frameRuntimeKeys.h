// The keys under which the passes keep their records in run-time dictionaries: a document's
// (its scan record) and a project's (the format catalogs the conversion builds). The pass
// framework names them framePass::FileScanInfo, framePass::FileSetPgfCatalog and
// framePass::FileSetFontCatalog.
#pragma once

namespace frameRuntimeKey {
// A document's scan record (frameScanInfo).
inline constexpr char FileScanInfo[] = "File ScanInfo";
// A project's catalog of paragraph formats.
inline constexpr char FileSetPgfCatalog[] = "FileSet PgfCatalog";
// A project's catalog of character formats.
inline constexpr char FileSetFontCatalog[] = "FileSet FontCatalog";
}  // namespace frameRuntimeKey
