// String pool: an intern table for texts.
//
// Each distinct text is stored once and named by a 64-bit handle; the same text gives the
// same handle for as long as it is stored. A handle carries a generation counter next to its
// index, so a handle whose text was removed resolves to nothing instead of naming whatever
// text later took its slot. Texts live in large blocks, cut into power-of-two chunks that go
// back to per-block free lists when their text is removed.
//
// Reference counts are the caller's: inject never changes them, and discard removes a text
// only when its count is 0. A caller that keeps a text increments its count; a caller that
// only looked a text up discards the handle, so nothing is left behind.
//
// Not thread safe. No allocation when an already stored text is injected.
#ifndef OSTRAVEL_STRING_POOL_H
#define OSTRAVEL_STRING_POOL_H

#include <stdint.h>

/*
===============================================================================
  Types
===============================================================================
*/

// Eight 32-bit fields. Capacities are raised to powers of two at init.
typedef struct string_pool_config_t {
  uint32_t memctx;          // allocation context for the memory functions (unused)
  uint32_t ignore_case;     // 1 = compare and hash without regard to ASCII case
  uint32_t counter_bits;    // bits of the generation counter in a handle
  uint32_t index_bits;      // bits of the handle index in a handle
  uint32_t entry_capacity;  // initial entries and handles (at least 1)
  uint32_t block_capacity;  // initial size of the block table
  uint32_t block_size;      // bytes per storage block (at least 256)
  uint32_t min_length;      // smallest storage chunk (at least 8)
} string_pool_config_t;

// One hash slot: hash 0 marks an empty slot. home_count counts the stored entries whose
// home slot this is, so a probe ends after seeing that many of them.
typedef struct string_pool_slot_t {
  uint32_t hash;
  int32_t entry;
  int32_t home_count;
} string_pool_slot_t;

// One stored text. The chunk holds the uint32 hash, the text and a terminating zero.
typedef struct string_pool_entry_t {
  int32_t slot;
  int32_t handle;
  char* chunk;
  uint32_t chunk_size;
  int32_t length;
  int32_t refcount;
} string_pool_entry_t;

// A handle record: the entry it names, or the next free handle while it is free.
typedef struct string_pool_handle_t {
  int32_t entry_or_next;
  uint32_t generation;
} string_pool_handle_t;

// A storage block; free_head is the offset of its first free chunk (-1 = none). Free chunks
// are kept in falling size order and hold {uint32 next offset, uint32 size} in their first
// eight bytes.
typedef struct string_pool_block_t {
  uint32_t capacity;
  char* data;
  uint32_t tail;
  int32_t free_head;
} string_pool_block_t;

typedef struct string_pool_t {
  string_pool_config_t config;  // as raised at init
  uint64_t counter_mask;
  uint64_t index_mask;

  string_pool_slot_t* slots;
  int32_t slot_capacity;

  string_pool_entry_t* entries;
  int32_t entry_count;
  int32_t entry_capacity;

  string_pool_handle_t* handles;
  int32_t handle_count;  // handles ever taken
  int32_t handle_capacity;
  int32_t free_handle_head;  // -1 = empty
  int32_t free_handle_tail;

  string_pool_block_t* blocks;
  int32_t block_count;
  int32_t block_capacity;
  int32_t current_block;  // -1 before the first chunk
} string_pool_t;

/*
===============================================================================
  Public functions
===============================================================================
*/

// Prepares an empty pool. A null config means every field 0 (then raised to the minimums).
// A counter or index width of 0 takes 32 bits, and the two widths never exceed 64 together.
// Returns 1, or 0 when memory runs out (the pool is then empty and may only be terminated).
int string_pool_init(string_pool_t* pool, const string_pool_config_t* config);

// Frees every block and array. The pool may be initialised again afterwards.
void string_pool_term(string_pool_t* pool);

// Stores text[0..length) once and returns its handle; an already stored text returns the
// handle it has. 0 for a null text, a negative length or when memory runs out. Does not
// change the reference count.
uint64_t string_pool_inject(string_pool_t* pool, const char* text, int length);

// Removes the text when the handle is current and its reference count is 0; otherwise
// nothing. The handle is stale afterwards.
void string_pool_discard(string_pool_t* pool, uint64_t handle);

// The new reference count, or 0 for a stale handle. decref stops at 0 and never removes.
int string_pool_incref(string_pool_t* pool, uint64_t handle);
int string_pool_decref(string_pool_t* pool, uint64_t handle);

// The stored, zero-terminated text, or null for a stale handle. Valid until the text is
// discarded.
const char* string_pool_cstr(const string_pool_t* pool, uint64_t handle);

// The stored hash of a text given the pointer string_pool_cstr returned, or 0 when the
// pointer lies in none of the pool's blocks.
uint32_t string_pool_text_hash(const string_pool_t* pool, const char* text);

// The entry a handle names, or null for a stale handle. Valid until the next inject or
// discard.
const string_pool_entry_t* string_pool_entry(const string_pool_t* pool, uint64_t handle);

// The parts of a handle, and a handle made of them, under the pool's masks.
int64_t string_pool_handle_index(const string_pool_t* pool, uint64_t handle);
uint64_t string_pool_handle_counter(const string_pool_t* pool, uint64_t handle);
uint64_t string_pool_make_handle(const string_pool_t* pool, uint64_t index, uint64_t counter);

// The smallest power of two that is at least x (1 for 0). x must not exceed 2^31.
uint32_t string_pool_next_pow2(uint32_t x);

// The hash of text[0..length): djb2 with xor over signed bytes, 0 mapped to 1.
uint32_t string_pool_hash(const char* text, int length, int ignore_case);

#endif
