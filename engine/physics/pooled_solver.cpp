/*
 * Reserves the solver's pools from the expected bodies, contacts and joint rows.
 */
#include "engine/physics/pooled_solver.h"

namespace gl {

PooledSolver::PooledSolver(int bodies, int contacts, int jointRows) {
  m_tmpSolverBodyPool.reserve(bodies);
  m_tmpSolverContactConstraintPool.reserve(contacts);
  // Each contact is given room for two friction rows and three rolling ones: 100 contacts reserve
  // 200 and 300.
  m_tmpSolverContactFrictionConstraintPool.reserve(2 * contacts);
  m_tmpSolverContactRollingFrictionConstraintPool.reserve(3 * contacts);
  m_tmpSolverNonContactConstraintPool.reserve(jointRows);
  m_orderTmpConstraintPool.reserve(contacts);
  m_orderFrictionConstraintPool.reserve(2 * contacts);
  m_orderNonContactConstraintPool.reserve(jointRows);
  m_tmpConstraintSizesPool.reserve(jointRows);
}

}  // namespace gl
