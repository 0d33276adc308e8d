// Work that parts above the document do for every document: its setup for new content (the
// equation editor loads its prompt texts) and the cleanup once its engine is unloaded (the
// equation regions free what they kept for that engine). They register it when the library
// loads.
#pragma once

using DocumentSetup = void (*)();
void register_document_setup(DocumentSetup setup);
// Runs every registered setup, in the order registered.
void run_document_setups();

using EngineUnloaded = void (*)(const void* engine);
void register_engine_unloaded(EngineUnloaded cleanup);
// Runs every registered cleanup for the engine, in the order registered.
void run_engine_unloaded(const void* engine);
