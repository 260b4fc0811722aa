// Texts handed to one of the module's exports: each copied into the
// module's memory as UTF-8 with its terminating zero, the export called
// with their addresses, its JSON answer read back and the copies freed. A
// direct call of the export, also while a run waits for a key (ccall would
// take it for a call of the waiting run). Null where the module has no room
// for the texts.
export function callWithTexts(module, texts, call) {
  const pointers = [];
  try {
    for (const text of texts) {
      const size = module.lengthBytesUTF8(text) + 1;
      const at = module._malloc(size);
      if (!at) return null;
      pointers.push(at);
      module.stringToUTF8(text, at, size);
    }
    return JSON.parse(module.UTF8ToString(call(...pointers)));
  } finally {
    for (const at of pointers) module._free(at);
  }
}
