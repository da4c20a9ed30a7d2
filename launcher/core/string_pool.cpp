// String pool: open-addressed hash slots with home counts over a dense entry array, handles
// with generations, and texts in power-of-two chunks cut from large blocks.
#include "string_pool.h"

#include <stdlib.h>
#include <string.h>

/*
===============================================================================
  Internal functions
===============================================================================
*/

// Widest capacities the pool raises a config to; beyond them sizes no longer fit the
// 32-bit fields.
static const uint32_t kMaxEntryCapacity = 1u << 28;
static const uint32_t kMaxBlockSize = 1u << 30;
static const int kMaxLength = (1 << 30) - 5;

// A free handle keeps the next free index encoded as -2 - next, so that every free handle
// reads negative (the end of the list, -1, encodes as -1).
static int32_t encode_free(int32_t next) {
  return -2 - next;
}
static int32_t decode_free(int32_t value) {
  return -2 - value;
}

static uint64_t mask_of(uint32_t bits) {
  return bits >= 64 ? ~0ull : (1ull << bits) - 1ull;
}

static unsigned char upper_ascii(unsigned char c) {
  return (c >= 'a' && c <= 'z') ? (unsigned char)(c - 32) : c;
}

static int texts_equal(const char* a, const char* b, int length, int ignore_case) {
  if (!ignore_case) return memcmp(a, b, (size_t)length) == 0;
  for (int i = 0; i < length; ++i) {
    if (upper_ascii((unsigned char)a[i]) != upper_ascii((unsigned char)b[i])) return 0;
  }
  return 1;
}

static uint32_t read_u32(const char* p) {
  uint32_t v;
  memcpy(&v, p, 4);
  return v;
}

static void write_u32(char* p, uint32_t v) {
  memcpy(p, &v, 4);
}

// The handle index of a current handle, or -1.
static int32_t resolve(const string_pool_t* pool, uint64_t handle) {
  if (!pool->handles) return -1;
  int64_t index = (int64_t)(handle & pool->index_mask) - 1;
  if (index < 0 || index >= pool->handle_count) return -1;
  const string_pool_handle_t* h = &pool->handles[index];
  if (h->entry_or_next < 0) return -1;
  uint64_t counter = (handle >> pool->config.index_bits) & pool->counter_mask;
  if (counter != ((uint64_t)h->generation & pool->counter_mask)) return -1;
  return (int32_t)index;
}

static uint64_t handle_of_entry(const string_pool_t* pool, const string_pool_entry_t* e) {
  return string_pool_make_handle(pool, (uint64_t)e->handle, pool->handles[e->handle].generation);
}

// Doubles the slot table and puts every used slot back by linear probing from its home.
static int grow_slots(string_pool_t* pool) {
  int32_t old_capacity = pool->slot_capacity;
  int32_t capacity = old_capacity * 2;
  string_pool_slot_t* slots =
      (string_pool_slot_t*)calloc((size_t)capacity, sizeof(string_pool_slot_t));
  if (!slots) return 0;
  uint32_t mask = (uint32_t)capacity - 1u;
  for (int32_t i = 0; i < old_capacity; ++i) {
    const string_pool_slot_t* old = &pool->slots[i];
    if (old->hash == 0) continue;
    uint32_t home = old->hash & mask;
    uint32_t pos = home;
    while (slots[pos].hash != 0) pos = (pos + 1u) & mask;
    slots[pos].hash = old->hash;
    slots[pos].entry = old->entry;
    slots[home].home_count += 1;
    pool->entries[old->entry].slot = (int32_t)pos;
  }
  free(pool->slots);
  pool->slots = slots;
  pool->slot_capacity = capacity;
  return 1;
}

static int can_take_new_handle(const string_pool_t* pool) {
  return (uint64_t)pool->handle_count + 1u <= pool->index_mask;
}

// Makes sure a handle can be taken: 0 when memory runs out or the index width is used up.
static int reserve_handle(string_pool_t* pool) {
  if (pool->handle_count < pool->handle_capacity && can_take_new_handle(pool)) return 1;
  if (pool->free_handle_head >= 0) return 1;
  if (!can_take_new_handle(pool) || pool->handle_capacity > (1 << 29)) return 0;
  int32_t capacity = pool->handle_capacity * 2;
  void* grown = realloc(pool->handles, (size_t)capacity * sizeof(string_pool_handle_t));
  if (!grown) return 0;
  pool->handles = (string_pool_handle_t*)grown;
  pool->handle_capacity = capacity;
  return 1;
}

// Takes the handle reserve_handle made sure of: a never used one while there is room, else
// the oldest freed one.
static int32_t take_handle(string_pool_t* pool) {
  int32_t index;
  if (pool->handle_count < pool->handle_capacity && can_take_new_handle(pool)) {
    index = pool->handle_count++;
    pool->handles[index].generation = 1;
  } else {
    index = pool->free_handle_head;
    pool->free_handle_head = decode_free(pool->handles[index].entry_or_next);
    if (pool->free_handle_head < 0) pool->free_handle_tail = -1;
  }
  return index;
}

// A chunk of at least n bytes (a power of two, stored in *size), or null.
static char* alloc_chunk(string_pool_t* pool, uint32_t n, uint32_t* size_out) {
  uint32_t size = n;
  if (size < 8) size = 8;
  if (size < pool->config.min_length) size = pool->config.min_length;
  size = string_pool_next_pow2(size);

  for (int32_t b = 0; b < pool->block_count; ++b) {
    string_pool_block_t* block = &pool->blocks[b];
    int32_t prev = -1;
    int32_t offset = block->free_head;
    while (offset >= 0) {
      char* chunk = block->data + offset;
      int32_t next = (int32_t)read_u32(chunk);
      uint32_t chunk_size = read_u32(chunk + 4);
      if (chunk_size < size) break;  // falling order: nothing further fits
      if (chunk_size < 2u * size) {
        if (prev < 0) {
          block->free_head = next;
        } else {
          write_u32(block->data + prev, (uint32_t)next);
        }
        *size_out = chunk_size;
        return chunk;
      }
      prev = offset;
      offset = next;
    }
  }

  string_pool_block_t* current =
      pool->current_block >= 0 ? &pool->blocks[pool->current_block] : NULL;
  if (!current || current->capacity - current->tail < size) {
    if (pool->block_count == pool->block_capacity) {
      if (pool->block_capacity > (1 << 29)) return NULL;
      int32_t capacity = pool->block_capacity * 2;
      void* grown = realloc(pool->blocks, (size_t)capacity * sizeof(string_pool_block_t));
      if (!grown) return NULL;
      pool->blocks = (string_pool_block_t*)grown;
      pool->block_capacity = capacity;
    }
    uint32_t capacity = pool->config.block_size > size ? pool->config.block_size : size;
    char* data = (char*)malloc(capacity);
    if (!data) return NULL;
    string_pool_block_t* block = &pool->blocks[pool->block_count];
    block->capacity = capacity;
    block->data = data;
    block->tail = 0;
    block->free_head = -1;
    pool->current_block = pool->block_count++;
    current = block;
  }
  char* chunk = current->data + current->tail;
  current->tail += size;
  *size_out = size;
  return chunk;
}

// The block whose bytes hold [at, at + bytes), or null.
static string_pool_block_t* block_holding(const string_pool_t* pool, uintptr_t at, uint32_t bytes) {
  for (int32_t b = 0; b < pool->block_count; ++b) {
    const string_pool_block_t* block = &pool->blocks[b];
    uintptr_t start = (uintptr_t)block->data;
    if (at >= start && at - start <= block->capacity && block->capacity - (at - start) >= bytes) {
      return &pool->blocks[b];
    }
  }
  return NULL;
}

// Puts a chunk on its block's free list, before the first chunk that is not larger.
static void free_chunk(string_pool_t* pool, char* chunk, uint32_t size) {
  string_pool_block_t* block = block_holding(pool, (uintptr_t)chunk, size);
  if (!block) return;
  int32_t offset = (int32_t)(chunk - block->data);
  int32_t prev = -1;
  int32_t at = block->free_head;
  while (at >= 0 && read_u32(block->data + at + 4) > size) {
    prev = at;
    at = (int32_t)read_u32(block->data + at);
  }
  write_u32(chunk, (uint32_t)at);
  write_u32(chunk + 4, size);
  if (prev < 0) {
    block->free_head = offset;
  } else {
    write_u32(block->data + prev, (uint32_t)offset);
  }
}

/*
===============================================================================
  Public functions
===============================================================================
*/

uint32_t string_pool_next_pow2(uint32_t x) {
  uint32_t p = 1;
  while (p < x && p < 0x80000000u) p <<= 1;
  return p;
}

uint32_t string_pool_hash(const char* text, int length, int ignore_case) {
  uint32_t h = 5381;
  for (int i = 0; i < length; ++i) {
    unsigned char c = (unsigned char)text[i];
    if (ignore_case) c = upper_ascii(c);
    h = (h * 33u) ^ (uint32_t)(int32_t)(signed char)c;
  }
  return h == 0 ? 1u : h;
}

int string_pool_init(string_pool_t* pool, const string_pool_config_t* config) {
  memset(pool, 0, sizeof *pool);
  if (config) pool->config = *config;
  string_pool_config_t* c = &pool->config;

  // A handle must have room for an index; widths that do not fit a uint64 are narrowed.
  if (c->index_bits == 0 || c->index_bits > 63) c->index_bits = 32;
  if (c->counter_bits == 0) c->counter_bits = 32;
  if (c->counter_bits > 64 - c->index_bits) c->counter_bits = 64 - c->index_bits;
  if (c->entry_capacity > kMaxEntryCapacity) c->entry_capacity = kMaxEntryCapacity;
  c->entry_capacity = string_pool_next_pow2(c->entry_capacity < 1 ? 1 : c->entry_capacity);
  if (c->block_capacity > kMaxEntryCapacity) c->block_capacity = kMaxEntryCapacity;
  c->block_capacity = string_pool_next_pow2(c->block_capacity < 1 ? 1 : c->block_capacity);
  if (c->block_size > kMaxBlockSize) c->block_size = kMaxBlockSize;
  c->block_size = string_pool_next_pow2(c->block_size < 256 ? 256 : c->block_size);
  if (c->min_length > kMaxBlockSize) c->min_length = kMaxBlockSize;
  c->min_length = string_pool_next_pow2(c->min_length < 8 ? 8 : c->min_length);

  pool->counter_mask = mask_of(c->counter_bits);
  pool->index_mask = mask_of(c->index_bits);
  pool->slot_capacity = (int32_t)(2u * c->entry_capacity);
  pool->entry_capacity = (int32_t)c->entry_capacity;
  pool->handle_capacity = (int32_t)c->entry_capacity;
  pool->block_capacity = (int32_t)c->block_capacity;
  pool->free_handle_head = -1;
  pool->free_handle_tail = -1;
  pool->current_block = -1;
  pool->slots =
      (string_pool_slot_t*)calloc((size_t)pool->slot_capacity, sizeof(string_pool_slot_t));
  pool->entries =
      (string_pool_entry_t*)malloc((size_t)pool->entry_capacity * sizeof(string_pool_entry_t));
  pool->handles =
      (string_pool_handle_t*)malloc((size_t)pool->handle_capacity * sizeof(string_pool_handle_t));
  pool->blocks =
      (string_pool_block_t*)calloc((size_t)pool->block_capacity, sizeof(string_pool_block_t));
  if (!pool->slots || !pool->entries || !pool->handles || !pool->blocks) {
    string_pool_term(pool);
    return 0;
  }
  return 1;
}

void string_pool_term(string_pool_t* pool) {
  for (int32_t b = 0; b < pool->block_count; ++b) free(pool->blocks[b].data);
  free(pool->blocks);
  free(pool->slots);
  free(pool->entries);
  free(pool->handles);
  string_pool_config_t config = pool->config;
  memset(pool, 0, sizeof *pool);
  pool->config = config;
  pool->free_handle_head = -1;
  pool->free_handle_tail = -1;
  pool->current_block = -1;
}

uint64_t string_pool_inject(string_pool_t* pool, const char* text, int length) {
  if (!text || length < 0 || !pool->slots) return 0;
  const int ignore_case = pool->config.ignore_case != 0;
  const uint32_t h = string_pool_hash(text, length, ignore_case);
  uint32_t mask = (uint32_t)pool->slot_capacity - 1u;
  uint32_t home = h & mask;
  int32_t remaining = pool->slots[home].home_count;
  int64_t first_empty = -1;
  uint32_t pos = home;
  for (int32_t steps = 0; remaining > 0 && steps < pool->slot_capacity;
       ++steps, pos = (pos + 1u) & mask) {
    const string_pool_slot_t* slot = &pool->slots[pos];
    if (slot->hash == 0) {
      if (first_empty < 0) first_empty = pos;
      continue;
    }
    if ((slot->hash & mask) != home) continue;
    remaining -= 1;
    if (slot->hash != h) continue;
    const string_pool_entry_t* e = &pool->entries[slot->entry];
    if (e->length == length && texts_equal(e->chunk + 4, text, length, ignore_case)) {
      return handle_of_entry(pool, e);
    }
  }

  // A new text: everything that can fail comes before the tables change.
  if (length > kMaxLength) return 0;
  if (pool->entry_count >= pool->slot_capacity - pool->slot_capacity / 3) {
    if (pool->slot_capacity > (1 << 29) || !grow_slots(pool)) return 0;
    mask = (uint32_t)pool->slot_capacity - 1u;
    home = h & mask;
    first_empty = -1;
  }
  if (pool->entry_count == pool->entry_capacity) {
    void* grown =
        realloc(pool->entries, (size_t)pool->entry_capacity * 2u * sizeof(string_pool_entry_t));
    if (!grown) return 0;
    pool->entries = (string_pool_entry_t*)grown;
    pool->entry_capacity *= 2;
  }
  if (!reserve_handle(pool)) return 0;
  uint32_t chunk_size = 0;
  char* chunk = alloc_chunk(pool, (uint32_t)length + 5u, &chunk_size);
  if (!chunk) return 0;

  pos = first_empty >= 0 ? (uint32_t)first_empty : home;
  while (pool->slots[pos].hash != 0) pos = (pos + 1u) & mask;
  const int32_t entry_index = pool->entry_count++;
  pool->slots[pos].hash = h;
  pool->slots[pos].entry = entry_index;
  pool->slots[home].home_count += 1;

  const int32_t handle_index = take_handle(pool);
  pool->handles[handle_index].entry_or_next = entry_index;

  write_u32(chunk, h);
  memcpy(chunk + 4, text, (size_t)length);
  chunk[4 + length] = '\0';

  string_pool_entry_t* e = &pool->entries[entry_index];
  e->slot = (int32_t)pos;
  e->handle = handle_index;
  e->chunk = chunk;
  e->chunk_size = chunk_size;
  e->length = length;
  e->refcount = 0;
  return handle_of_entry(pool, e);
}

void string_pool_discard(string_pool_t* pool, uint64_t handle) {
  const int32_t handle_index = resolve(pool, handle);
  if (handle_index < 0) return;
  const int32_t entry_index = pool->handles[handle_index].entry_or_next;
  string_pool_entry_t* e = &pool->entries[entry_index];
  if (e->refcount > 0) return;

  free_chunk(pool, e->chunk, e->chunk_size);

  string_pool_handle_t* h = &pool->handles[handle_index];
  h->generation += 1;
  h->entry_or_next = encode_free(-1);
  if (pool->free_handle_tail >= 0) {
    pool->handles[pool->free_handle_tail].entry_or_next = encode_free(handle_index);
  } else {
    pool->free_handle_head = handle_index;
  }
  pool->free_handle_tail = handle_index;

  const uint32_t mask = (uint32_t)pool->slot_capacity - 1u;
  string_pool_slot_t* slot = &pool->slots[e->slot];
  pool->slots[slot->hash & mask].home_count -= 1;
  slot->hash = 0;
  slot->entry = -1;

  const int32_t last = pool->entry_count - 1;
  if (entry_index != last) {
    *e = pool->entries[last];
    pool->slots[e->slot].entry = entry_index;
    pool->handles[e->handle].entry_or_next = entry_index;
  }
  pool->entry_count = last;
}

int string_pool_incref(string_pool_t* pool, uint64_t handle) {
  const int32_t handle_index = resolve(pool, handle);
  if (handle_index < 0) return 0;
  string_pool_entry_t* e = &pool->entries[pool->handles[handle_index].entry_or_next];
  return ++e->refcount;
}

int string_pool_decref(string_pool_t* pool, uint64_t handle) {
  const int32_t handle_index = resolve(pool, handle);
  if (handle_index < 0) return 0;
  string_pool_entry_t* e = &pool->entries[pool->handles[handle_index].entry_or_next];
  if (e->refcount > 0) e->refcount -= 1;
  return e->refcount;
}

const char* string_pool_cstr(const string_pool_t* pool, uint64_t handle) {
  const string_pool_entry_t* e = string_pool_entry(pool, handle);
  return e ? e->chunk + 4 : NULL;
}

uint32_t string_pool_text_hash(const string_pool_t* pool, const char* text) {
  if (!text) return 0;
  uintptr_t at = (uintptr_t)text;
  if (at < 4) return 0;
  string_pool_block_t* block = block_holding(pool, at - 4, 5);
  if (!block) return 0;
  return read_u32(block->data + (at - 4 - (uintptr_t)block->data));
}

const string_pool_entry_t* string_pool_entry(const string_pool_t* pool, uint64_t handle) {
  const int32_t handle_index = resolve(pool, handle);
  if (handle_index < 0) return NULL;
  return &pool->entries[pool->handles[handle_index].entry_or_next];
}

int64_t string_pool_handle_index(const string_pool_t* pool, uint64_t handle) {
  return (int64_t)(handle & pool->index_mask) - 1;
}

uint64_t string_pool_handle_counter(const string_pool_t* pool, uint64_t handle) {
  return (handle >> pool->config.index_bits) & pool->counter_mask;
}

uint64_t string_pool_make_handle(const string_pool_t* pool, uint64_t index, uint64_t counter) {
  return ((counter & pool->counter_mask) << pool->config.index_bits) |
         ((index + 1u) & pool->index_mask);
}
