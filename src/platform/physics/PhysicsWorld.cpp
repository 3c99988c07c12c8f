/*
 * Keeps the lists of colliders and enabled rigid bodies in play and carries their state into
 * Bullet and back. Each member stores its own position in its list, so joining and leaving take
 * constant time but do not preserve order. New members and rebuilt shapes are only marked as
 * unconfigured and unplaced; Sync acts on those marks, at once from Add or else in the next step.
 * A step syncs colliders, pushes or integrates bodies, steps Bullet, pulls driven bodies back and
 * sends contacts last.
 */
#include "platform/physics/PhysicsWorld.h"

#include <algorithm>

#include "platform/assets/ResourceStore.h"
#include "platform/core/GameObject.h"
#include "platform/core/Services.h"
#include "platform/input/Input.h"
#include "platform/log/Log.h"
#include "platform/physics/BulletWorld.h"
#include "platform/physics/Collider.h"
#include "platform/physics/ColliderBody.h"
#include "platform/physics/ContactTracker.h"
#include "platform/physics/Rigidbody.h"

namespace engine {

namespace {

std::unique_ptr<EngineSystem> MakePhysicsWorld(Engine& engine) {
  return std::make_unique<PhysicsWorld>(engine.Resources());
}

}  // namespace

ENGINE_SYSTEM(5, MakePhysicsWorld);

PhysicsWorld::PhysicsWorld(ResourceStore& resources)
    : bullet(std::make_unique<BulletWorld>()), contacts(std::make_unique<ContactTracker>()) {
  masks = PhysicsSettings::AllCollide();
  if (auto settings = PhysicsSettings::LoadProject(resources)) {
    std::vector<std::string> problems;
    masks = settings->Apply(problems);
    gravity = settings->gravity;
    for (const std::string& problem : problems)
      Log::Error("Physics: '{}': {}", PhysicsSettings::kPath, problem);
  } else {
    Log::Info("Physics: no '{}' in the resources; every layer collides with every other",
              PhysicsSettings::kPath);
  }
  // Room for a level's top ring, its debris and the rest in the world, so play grows no list.
  colliders.reserve(kReserved);
  bodies.reserve(kReserved);
  Services::Get().physics = this;
}

PhysicsWorld::~PhysicsWorld() {
  // Colliders still in the world (a scene outliving its engine) leave Bullet before it goes.
  while (!colliders.empty()) Remove(*colliders.back());
  while (!bodies.empty()) Remove(*bodies.back());
  // Another world may have registered since; its entry is left alone.
  if (Services::Get().physics == this) Services::Get().physics = nullptr;
}

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return false;
  // With a row of 0b1010, b = 3 shifts to 1 and collides; b = 2 shifts to 0b10, whose low bit is
  // 0, and does not.
  return (masks[static_cast<size_t>(a)] >> b & 1u) != 0;
}

void PhysicsWorld::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || a >= Layers::kCount || b < 0 || b >= Layers::kCount) return;
  // Both rows are written so the pair reads the same in either order. Clearing column 3 of 0b1010
  // gives 0b0010.
  auto set = [&](int row, int column) {
    uint32_t& mask = masks[static_cast<size_t>(row)];
    mask = collide ? (mask | 1u << column) : (mask & ~(1u << column));
  };
  set(a, b);
  set(b, a);
  ++masksStamp;
}

// Layers 0 and 3 give 0b1001, or 9; a repeated name changes nothing and an empty list gives 0.
uint32_t PhysicsWorld::Mask(std::initializer_list<std::string_view> layerNames) {
  uint32_t mask = 0;
  for (std::string_view name : layerNames)
    if (const int layer = Layers::NameToLayer(name); layer >= 0) mask |= 1u << layer;
  return mask;
}

size_t PhysicsWorld::BulletObjectCount() const {
  return static_cast<size_t>(bullet->World().getNumCollisionObjects());
}

// ---- Membership -------------------------------------------------------------------------------------

void PhysicsWorld::Prepare(Collider& collider) {
  if (!collider.body) collider.body = std::make_unique<ColliderBody>();
  ColliderBody& body = *collider.body;
  if (!body.shape || collider.ShapeOutdated()) RebuildShape(collider);
}

void PhysicsWorld::Add(Collider& collider) {
  if (collider.IsInWorld()) return;
  Prepare(collider);
  ColliderBody& body = *collider.body;
  body.rigidbody = collider.gameObject->GetComponent<Rigidbody>();
  // Covers a collider that arrives after its body was enabled without one; a body that already has
  // a shape keeps it.
  if (Rigidbody* rb = body.rigidbody.Get(); rb && !rb->shape) {
    rb->shape = &collider;
    rb->centreOfMass = collider.ShapeCentre();
  }
  body.index = static_cast<int32_t>(colliders.size());
  colliders.push_back(&collider);
  // Placed at once, so bounds and queries see it before the next step.
  body.configured = false;
  body.placed = false;
  Sync(collider);
}

void PhysicsWorld::Remove(Collider& collider) {
  if (!collider.IsInWorld()) return;
  ColliderBody& body = *collider.body;
  if (body.inBullet) {
    bullet->World().removeRigidBody(body.rigid.get());
    body.inBullet = false;
  }
  contacts->Forget(collider.GetInstanceId());
  // The last collider fills the gap: removing index 1 of 4 moves index 3 to 1. The -1 must come
  // last, because when the removed collider is itself the last, the line before the pop rewrites
  // its own index.
  const auto index = static_cast<size_t>(body.index);
  colliders[index] = colliders.back();
  colliders[index]->body->index = static_cast<int32_t>(index);
  colliders.pop_back();
  body.index = -1;
}

void PhysicsWorld::Add(Rigidbody& rb) {
  if (rb.index >= 0) return;
  rb.index = static_cast<int32_t>(bodies.size());
  bodies.push_back(&rb);
  // The first collider of the object places the centre of mass; colliders in the world drive by it.
  Collider* shape = rb.gameObject->GetComponent<Collider>();
  rb.shape = shape;
  rb.centreOfMass = shape ? shape->ShapeCentre() : glm::vec3(0);
  // Colliders prepared before this rigid body was enabled get their link here; the others are
  // linked in Add.
  std::vector<Collider*> own;
  rb.gameObject->GetComponents(own);
  for (Collider* c : own)
    if (c->body) c->body->rigidbody = &rb;
}

void PhysicsWorld::Remove(Rigidbody& rb) {
  if (rb.index < 0) return;
  const auto index = static_cast<size_t>(rb.index);
  bodies[index] = bodies.back();
  bodies[index]->index = static_cast<int32_t>(index);
  bodies.pop_back();
  rb.index = -1;
}

void PhysicsWorld::RebuildShape(Collider& collider) {
  ColliderBody& body = *collider.body;
  if (body.inBullet) {
    bullet->World().removeRigidBody(body.rigid.get());
    body.inBullet = false;
  }
  std::unique_ptr<btCollisionShape> shape = collider.MakeShape();
  if (!body.rigid) {
    body.rigid = std::make_unique<btRigidBody>(0.0f, nullptr, shape.get());
    body.rigid->setUserPointer(&collider);
    body.rigid->setDamping(0, 0);  // drag is the world's own, the same for integrated bodies
  }
  // The body switches to the new shape before the move below frees the old one, so it never points
  // at a destroyed shape.
  body.rigid->setCollisionShape(shape.get());
  body.shape = std::move(shape);
  body.configured = false;  // put back, sized and placed at the next sync
  body.placed = false;
}

// ---- The step ---------------------------------------------------------------------------------------

void PhysicsWorld::Step(float dt) {
  if (dt <= 0) return;
  // Index walks: nothing here calls game code, but a collider may be placed out of Bullet.
  for (size_t i = 0; i < colliders.size(); ++i) Sync(*colliders[i]);
  for (size_t i = 0; i < bodies.size(); ++i) {
    Rigidbody& rb = *bodies[i];
    if (rb.isKinematic) {
      // Dropped so that forces given while kinematic do not burst out once the body is dynamic
      // again.
      rb.force = rb.torque = glm::vec3(0);
    } else if (IsDriven(rb)) {
      Push(rb, dt);
    } else {
      Integrate(rb, dt);
    }
  }
  // Zero substeps makes Bullet advance once by the whole dt, with no leftover time carried over or
  // interpolated.
  bullet->World().stepSimulation(dt, 0, dt);
  for (size_t i = 0; i < bodies.size(); ++i)
    if (!bodies[i]->isKinematic && IsDriven(*bodies[i])) Pull(*bodies[i]);
  // Comes after the pull and the list walks, so handlers see the step's final transforms and one
  // that adds or removes members cannot upset a walk above.
  contacts->Collect(*bullet);
  contacts->Dispatch();
}

// ---- Engine hooks -----------------------------------------------------------------------------------

void PhysicsWorld::BeginFrame() {
  if (Input::GetKeyDown(Key::F2)) SetDebugDrawing(!debugDrawing);
}

}  // namespace engine
